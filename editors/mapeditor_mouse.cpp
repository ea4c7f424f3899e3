// The map editor's mouse: scrolling, world positions, the grid, what lies
// under the mouse and the editing of each mode.
#include <allegro.h>

#include <utility>

#include "editors/mapeditor.h"
#include "gamedata/gamedata.h"
#include "services/settings.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_math.h"

namespace {

// Bits of the button mask that PYM_MouseButtons returns, so both can be set at once.
const int kLeft = 1, kRight = 2;

// Item types and the drag's index pass through here before they index a list, since a map can hold
// a type that the game data lacks.
bool ValidIndex(int index, size_t size) { return index >= 0 && (size_t)index < size; }

// The least an item's rectangle spans for the mouse on each axis, so that an
// item without a size (no model, a trigger of width 0) can still be hit.
const int kMinimumHit = 16;

// A span of the rectangle made at least kMinimumHit wide about its middle.
void WidenSpan(int* lo, int* hi) {
  // A negative size puts the far edge first. Swapped, it counts as its extent: x 200 with width
  // -40 spans 160 to 200.
  if (*hi < *lo) std::swap(*lo, *hi);
  if (*hi - *lo >= kMinimumHit) return;
  // A trigger at 200 of width 10 has its middle at 205, so it is hit from 197 up to but not
  // including 213. Halving the difference, not the sum of both ends, keeps the middle of far-off
  // coordinates inside int.
  const int middle = *lo + (*hi - *lo) / 2;
  *lo = middle - kMinimumHit / 2;
  *hi = middle + kMinimumHit / 2;
}

// The mouse against an item's rectangle (left and top edges in).
bool MouseOnItem(int mx, int my, int x1, int y1, int x2, int y2) {
  // Each axis is widened on its own: an item 40 wide and 0 high keeps its width and becomes 16
  // high.
  WidenSpan(&x1, &x2);
  WidenSpan(&y1, &y2);
  return PYM_PointInRect(mx, my, x1, y1, x2, y2);
}

}  // namespace

// The lower clamp runs first and the upper one last, so the upper one wins. With 32 columns on a
// map 50 wide, a request for 40 becomes 18; on a map 20 wide the result is -12, a negative scroll.
// scrollX and scrollY are derived last so that they match the clamped tiles.
void MapEditor::SetScroll(int tileX, int tileY) {
  scrollTileX = tileX < 0 ? 0 : tileX;
  scrollTileY = tileY < 0 ? 0 : tileY;
  if (scrollTileX + visibleColumns >= map.Width) scrollTileX = map.Width - visibleColumns;
  if (scrollTileY + visibleRows >= map.Height) scrollTileY = map.Height - visibleRows;
  scrollX = scrollTileX * 32;
  scrollY = scrollTileY * 32;
}

// Half the space left around the zone goes before it. A zone at x 3200, 64 wide, in a view of 1024
// gives (3200 - 480) / 32 = tile 85, which SetScroll then clamps. zone has to be an index below
// MAP_START_ZONES.
void MapEditor::CentreOnStartZone(int zone) {
  const StartZone& z = map.StartZones[zone];
  SetScroll((z.x - (viewWidth - z.width) / 2) / 32, (z.y - (viewHeight - z.height) / 2) / 32);
}

// Moves one tile a call for a mouse at the screen's edge or a held arrow key. The four tests are
// independent and each starts from the scroll the one before left, so a corner scrolls both ways
// at once.
void MapEditor::ScrollStep() {
  const int w = SCREEN_W, h = SCREEN_H;
  if (PYM_MouseInRect(0, 0, w - 1, 1) || PYM_KeyDown(KEY_UP)) SetScroll(scrollTileX, scrollTileY - 1);
  if (PYM_MouseInRect(0, h - 2, w - 1, h - 1) || PYM_KeyDown(KEY_DOWN)) SetScroll(scrollTileX, scrollTileY + 1);
  if (PYM_MouseInRect(0, 0, 1, h - 1) || PYM_KeyDown(KEY_LEFT)) SetScroll(scrollTileX - 1, scrollTileY);
  if (PYM_MouseInRect(w - 2, 0, w - 1, h - 1) || PYM_KeyDown(KEY_RIGHT)) SetScroll(scrollTileX + 1, scrollTileY);
}

// Has to run before the hover tests, HandleMouse and UpdateDrag, which work from the world
// position kept here. With the mouse outside the view the last position stays as it was and only
// mouseInView changes.
void MapEditor::UpdateMousePosition() {
  if (!PYM_MouseInRect(viewX, viewY, viewX + visibleColumns * 32, viewY + visibleRows * 32)) {
    mouseInView = false;
    return;
  }
  mouseInView = true;
  // Screen to world: a mouse at 100 in a view starting at 20, scrolled by 10 tiles, is at 100 +
  // 320 - 20 = 400, which is tile 12 whatever the grid size.
  mouseX = PYM_MouseX() + scrollTileX * 32 - viewX;
  mouseY = PYM_MouseY() + scrollTileY * 32 - viewY;
  snappedX = mouseX;
  snappedY = mouseY;
  SnapToGrid(&snappedX, &snappedY);
  mouseTileX = mouseX / 32;
  mouseTileY = mouseY / 32;
}

void MapEditor::SnapToGrid(int* x, int* y) const {
  // A grid of 0 or below (a hand-edited settings file) is no grid.
  const int g = TheSettings.MapEditorGridSize;
  // Leaving here also avoids a remainder by zero, and it skips the clamp below: with no grid, a
  // position beyond the world stays where it is.
  if (g <= 0) return;
  // Rounds toward zero, so with a grid of 32, 45 becomes 32 and -45 becomes -32. From the world's
  // last unit on, the result is that unit even where it is off the grid: 1599 on a map 1600 wide.
  if (*x < map.WorldWidth - 1) *x -= *x % g;
  else *x = map.WorldWidth - 1;
  if (*y < map.WorldHeight - 1) *y -= *y % g;
  else *y = map.WorldHeight - 1;
}

// Finds the dragged item afresh from dragKind and dragIndex. The pointer leads into the map's
// list, so it must not be kept across adding or deleting items. An index out of range gives
// nullptr, which ends the drag in the callers.
int* MapEditor::DragFieldX() {
  switch (dragKind) {
    case MAPED_DRAG_OBJECT: return ValidIndex(dragIndex, map.Objects.size()) ? &map.Objects[dragIndex].x : nullptr;
    case MAPED_DRAG_WAYPOINT: return ValidIndex(dragIndex, map.Waypoints.size()) ? &map.Waypoints[dragIndex].x : nullptr;
    case MAPED_DRAG_SPRITE: return ValidIndex(dragIndex, map.Sprites.size()) ? &map.Sprites[dragIndex].x : nullptr;
    case MAPED_DRAG_POWERUP: return ValidIndex(dragIndex, map.PowerUps.size()) ? &map.PowerUps[dragIndex].x : nullptr;
    case MAPED_DRAG_MESSAGE_TRIGGER:
      return ValidIndex(dragIndex, map.MessageTriggers.size()) ? &map.MessageTriggers[dragIndex].x : nullptr;
    default: return nullptr;
  }
}

int* MapEditor::DragFieldY() {
  // Called for its check of kind and index, which lets the switch below index the lists directly.
  int* x = DragFieldX();
  if (!x) return nullptr;
  // Every draggable placement keeps y right after x.
  switch (dragKind) {
    case MAPED_DRAG_OBJECT: return &map.Objects[dragIndex].y;
    case MAPED_DRAG_WAYPOINT: return &map.Waypoints[dragIndex].y;
    case MAPED_DRAG_SPRITE: return &map.Sprites[dragIndex].y;
    case MAPED_DRAG_POWERUP: return &map.PowerUps[dragIndex].y;
    case MAPED_DRAG_MESSAGE_TRIGGER: return &map.MessageTriggers[dragIndex].y;
    default: return nullptr;
  }
}

// Puts the item on the grid at once and remembers the snapped mouse position, from which
// UpdateDrag measures the first move.
void MapEditor::BeginDrag(MapEditorDragKind kind, int index) {
  dragKind = kind;
  dragIndex = index;
  int* x = DragFieldX();
  int* y = DragFieldY();
  if (!x || !y) {
    dragging = false;
    return;
  }
  dragging = true;
  SnapToGrid(x, y);
  dragPointX = mouseX;
  dragPointY = mouseY;
  SnapToGrid(&dragPointX, &dragPointY);
}

// Moves the item by the change in the snapped mouse position, not to the mouse itself, so it keeps
// its distance from the pointer. With a grid of 32, a mouse going from 70 to 100 goes from 64 to
// 96 snapped and moves the item by 32.
void MapEditor::UpdateDrag() {
  int* x = DragFieldX();
  int* y = DragFieldY();
  if (!x || !y) {
    dragging = false;
    return;
  }
  *x += snappedX - dragPointX;
  *y += snappedY - dragPointY;
  // The new start point is set after the move, so each step counts once.
  dragPointX = mouseX;
  dragPointY = mouseY;
  SnapToGrid(&dragPointX, &dragPointY);
  PYM_AddHint(PYM_MouseX() + 20, PYM_MouseY() + 2 * PYM_FontHeight(PYM_FontStandard) + 20, "%d, %d", *x, *y);
}

// The earliest object in the list wins where several overlap. One whose type is unknown has no
// model to measure and is passed over.
int MapEditor::GetObjectUnderMouse() const {
  for (size_t i = 0; i < map.Objects.size(); i++) {
    const ObjectPlacement& o = map.Objects[i];
    if (!ValidIndex(o.type, TheGameData.ObjectTypes.size())) continue;
    const Model& m = TheGameData.ObjectTypes[o.type].model;
    if (MouseOnItem(mouseX, mouseY, o.x, o.y, (int)(o.x + m.Width), (int)(o.y + m.Depth))) return (int)i;
  }
  return -1;
}

int MapEditor::GetWaypointUnderMouse() const {
  // A waypoint's position is the middle of its image, not a corner: at 300 with a half width of 8
  // it covers 292 to 308.
  const int hw = waypointImage.HalfWidth, hh = waypointImage.HalfHeight;
  for (size_t i = 0; i < map.Waypoints.size(); i++) {
    const Waypoint& w = map.Waypoints[i];
    if (MouseOnItem(mouseX, mouseY, w.x - hw, w.y - hh, w.x + hw, w.y + hh)) return (int)i;
  }
  return -1;
}

int MapEditor::GetSpriteUnderMouse() const {
  for (size_t i = 0; i < map.Sprites.size(); i++) {
    const SpritePlacement& s = map.Sprites[i];
    if (!ValidIndex(s.type, TheGameData.SpriteTypes.size())) continue;
    const SpriteType& t = TheGameData.SpriteTypes[s.type];
    if (MouseOnItem(mouseX, mouseY, s.x, s.y, s.x + t.width, s.y + t.height)) return (int)i;
  }
  return -1;
}

int MapEditor::GetPowerUpUnderMouse() const {
  for (size_t i = 0; i < map.PowerUps.size(); i++) {
    const PowerUpPlacement& u = map.PowerUps[i];
    if (!ValidIndex(u.type, TheGameData.PowerUpTypes.size())) continue;
    const Model& m = TheGameData.PowerUpTypes[u.type].model;
    // A power-up spans its model's Depth across and Height down, where an object spans Width and
    // Depth.
    if (MouseOnItem(mouseX, mouseY, u.x, u.y, (int)(u.x + m.Depth), (int)(u.y + m.Height))) return (int)i;
  }
  return -1;
}

int MapEditor::GetMessageTriggerUnderMouse() const {
  for (size_t i = 0; i < map.MessageTriggers.size(); i++) {
    const MessageTrigger& t = map.MessageTriggers[i];
    if (MouseOnItem(mouseX, mouseY, t.x, t.y, t.x + t.width, t.y + t.height)) return (int)i;
  }
  return -1;
}

int MapEditor::GetStartZoneUnderMouse() const {
  for (int z = 0; z < MAP_START_ZONES; z++) {
    const StartZone& s = map.StartZones[z];
    // Unlike the other items, a zone includes its right and bottom edges, because HandleStartZones
    // starts a resize exactly on them. Where zones overlap, the lowest number wins.
    if (mouseX >= s.x && mouseX <= s.x + s.width && mouseY >= s.y && mouseY <= s.y + s.height) return z;
  }
  return -1;
}

// The tile under the mouse is the brush's top left one. Tiles beyond the map are left out: a brush
// 4 wide at column 48 of a map 50 wide sets columns 48 and 49.
void MapEditor::Paint() {
  if (selectedTile < 0 || selectedTile >= TILESET_SIZE) return;
  for (int r = 0; r < brushHeight; r++)
    for (int c = 0; c < brushWidth; c++)
      if (map.IsOnMap(mouseTileX + c, mouseTileY + r))
        map.SetTerrainTile(mouseTileX + c, mouseTileY + r, (uint16_t)selectedTile);
  // Only the brush's tiles change: the same picture as a rebuild, sooner.
  minimap.Update(map, mouseTileX, mouseTileY, brushWidth, brushHeight);
}

void MapEditor::Pick() {
  // A map smaller than the view leaves places in view that hold no tile.
  if (!map.IsOnMap(mouseTileX, mouseTileY)) return;
  // Only a number the tileset holds becomes the brush's tile.
  const int tile = map.GetTerrainTile(mouseTileX, mouseTileY);
  if (tile >= 0 && tile < TILESET_SIZE) selectedTile = tile;
}

// A running drag takes the whole call until the left button is up, so nothing is added, deleted or
// opened meanwhile. Tile and start zone modes have their own handling; the others share the code
// below, which relies on the hovered indices being current.
void MapEditor::HandleMouse() {
  const int buttons = PYM_MouseButtons();
  if (dragging) {
    if (!(buttons & kLeft)) dragging = false;
    else UpdateDrag();
    return;
  }
  const bool left = buttons & kLeft, right = buttons & kRight;
  switch (editMode) {
    case MAPED_MODE_TILE:
      if (left) Paint();
      if (right) Pick();
      return;
    case MAPED_MODE_START_ZONE:
      HandleStartZones();
      return;
    default:
      break;
  }

  int hovered = -1;
  MapEditorDragKind kind = MAPED_DRAG_NONE;
  switch (editMode) {
    case MAPED_MODE_OBJECT: hovered = hoveredObject; kind = MAPED_DRAG_OBJECT; break;
    case MAPED_MODE_WAYPOINT: hovered = hoveredWaypoint; kind = MAPED_DRAG_WAYPOINT; break;
    case MAPED_MODE_SPRITE: hovered = hoveredSprite; kind = MAPED_DRAG_SPRITE; break;
    case MAPED_MODE_POWERUP: hovered = hoveredPowerUp; kind = MAPED_DRAG_POWERUP; break;
    case MAPED_MODE_MESSAGE_TRIGGER: hovered = hoveredMessageTrigger; kind = MAPED_DRAG_MESSAGE_TRIGGER; break;
    default: return;
  }

  if (left) {
    if (hovered >= 0) {
      BeginDrag(kind, hovered);
      return;
    }
    switch (editMode) {
      case MAPED_MODE_OBJECT:
        map.AddObject(selectedObjectType, snappedX, snappedY, 0, 0);
        // Without this wait, a button still held in the next frame would start dragging the new
        // item, or add another if the snapped item does not lie under the mouse.
        PYM_WaitMouseReleased();
        break;
      case MAPED_MODE_WAYPOINT:
        map.AddWaypoint(snappedX, snappedY, TheSettings.AutoWaypointConnect);
        PYM_WaitMouseReleased();
        break;
      case MAPED_MODE_SPRITE:
        map.AddSprite(selectedSpriteType, snappedX, snappedY, 0);
        PYM_WaitMouseReleased();
        break;
      case MAPED_MODE_POWERUP:
        map.AddPowerUp(selectedPowerUpType, snappedX, snappedY);
        PYM_WaitMouseReleased();
        break;
      case MAPED_MODE_MESSAGE_TRIGGER:
        // The wait comes first here, so that the text dialog opens with the buttons up.
        PYM_WaitMouseReleased();
        map.AddMessageTrigger(snappedX, snappedY);
        EditMessageTriggerText((int)map.MessageTriggers.size() - 1);
        break;
      default:
        break;
    }
  } else if (right && hovered >= 0) {
    if (editMode == MAPED_MODE_POWERUP) {
      // One click deletes one: the next frame would find the one beneath.
      PYM_WaitMouseReleased();
      map.DeletePowerUp(hovered);
      // The deleted index now names another power-up or none, so it is dropped until the next
      // hover test.
      hoveredPowerUp = -1;
    } else {
      PYM_WaitMouseReleased();
      switch (editMode) {
        case MAPED_MODE_OBJECT: ObjectMenu(hovered); break;
        case MAPED_MODE_WAYPOINT: WaypointMenu(hovered); break;
        case MAPED_MODE_SPRITE: SpriteMenu(hovered); break;
        case MAPED_MODE_MESSAGE_TRIGGER: MessageTriggerMenu(hovered); break;
        default: break;
      }
    }
  }

  if (editMode == MAPED_MODE_WAYPOINT && PYM_KeyDown(KEY_C)) {
    TheSettings.AutoWaypointConnect = !TheSettings.AutoWaypointConnect;
    // Waiting for the release makes one press switch the setting once.
    PYM_WaitKeyReleased(KEY_C);
  }
}

// resizeEdge 1 moves the right edge, 2 the bottom one and 0 none. The zone stays more than 32
// across: from x 100, a mouse at 133 gives width 33, while at 132 the width stays as it was.
void MapEditor::ResizeStartZone(int buttons) {
  StartZoneResizeState& r = MapEditorZoneResize;
  if (r.resizeEdge != 0 && r.zone >= 0 && r.zone < MAP_START_ZONES) {
    StartZone& z = map.StartZones[r.zone];
    if (r.resizeEdge == 1 && mouseX > z.x + 32) z.width = mouseX - z.x;
    if (r.resizeEdge == 2 && mouseY > z.y + 32) z.height = mouseY - z.y;
  }
  // Cleared after the size is set, so the position at release still counts.
  if (buttons == 0) r.resizeEdge = 0;
}

void MapEditor::HandleStartZones() {
  const int buttons = PYM_MouseButtons();
  StartZoneResizeState& r = MapEditorZoneResize;
  // Runs before the hover test, so the edge has already followed the mouse when it is compared
  // below.
  ResizeStartZone(buttons);
  const int z = GetStartZoneUnderMouse();
  const int mx = PYM_MouseX(), my = PYM_MouseY();
  if (z >= 0) {
    const StartZone& s = map.StartZones[z];
    // The right edge is tested first, so the corner resizes the width.
    if (mouseX == s.x + s.width) {
      cursor = 3;
      // A resize under way keeps its zone and edge even when the mouse crosses another zone's
      // edge.
      if ((buttons & kLeft) && r.resizeEdge == 0) {
        r.resizeEdge = 1;
        r.zone = (int8_t)z;
      }
    } else if (mouseY == s.y + s.height) {
      cursor = 2;
      if ((buttons & kLeft) && r.resizeEdge == 0) {
        r.resizeEdge = 2;
        r.zone = (int8_t)z;
      }
    }
    PYM_AddHint(mx + 20, my + 50, "%s - Position %d,%d - Size %d by %d - Right click to move",
                startZoneNames[z].c_str(), s.x, s.y, s.width, s.height);
  } else {
    PYM_DrawLine(mx, my, mx + 50, my, pulseColour, (uint8_t)pulseAlpha);
    PYM_DrawLine(mx, my, mx, my + 50, pulseColour, (uint8_t)pulseAlpha);
    PYM_TextPrintf(mx + 34, my + 2, pulseColour, "Right click for menu");
  }
  if (buttons & kRight) {
    PYM_WaitMouseReleased();
    // The menu gets the world position from before the wait, so a zone moves to where the click
    // was made.
    StartZoneMenu(mouseX, mouseY);
  }
}
