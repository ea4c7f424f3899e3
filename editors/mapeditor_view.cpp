// The map editor's view: tiles, start zones, placements, grid and waypoint
// links, the hover step and the minimap.
#include <allegro.h>

#include "editors/mapeditor.h"
#include "gamedata/gamedata.h"
#include "services/settings.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_math.h"

namespace {

// Screen position of a world point.
struct ScreenPoint {
  int x, y;
};

bool ValidIndex(int index, size_t size) { return index >= 0 && (size_t)index < size; }

// The first frame's texture of a sprite type; the default texture when the
// type has none.
PYM_Texture SpriteTexture(int type) {
  const auto& types = TheGameData.SpriteTypes;
  if (ValidIndex(type, types.size()) && !types[type].frames.empty())
    return types[type].frames[0].texture;
  return PYM_GetDefaultTexture();
}

}  // namespace

// Later layers cover earlier ones: tiles, start zones, objects, sprites, message triggers,
// power-ups, the grid, and waypoints on top. Placements wholly outside the view are skipped, but
// link lines are drawn regardless.
void MapEditor::DrawMapView() {
  // World to screen: take off the scroll, add the view's corner. World x 500 with scrollX 320 and
  // viewX 10 is drawn at 190.
  auto screen = [this](int x, int y) { return ScreenPoint{x - scrollX + viewX, y - scrollY + viewY}; };
  // Compares in coordinates relative to the view, which is why viewX and viewY do not appear here.
  auto visible = [this](int x1, int y1, int x2, int y2) {
    return PYM_RectsOverlapF((float)(x1 - scrollX), (float)(y1 - scrollY), (float)(x2 - scrollX),
                             (float)(y2 - scrollY), 0.0f, 0.0f, (float)viewWidth, (float)viewHeight);
  };

  // Tiles of the visible cells that lie on the map.
  for (int r = 0; r < visibleRows; r++) {
    for (int c = 0; c < visibleColumns; c++) {
      const int tx = scrollTileX + c, ty = scrollTileY + r;
      if (!map.IsOnMap(tx, ty)) continue;
      const uint16_t tile = map.GetTerrainTile(tx, ty);
      // A number the tileset does not hold leaves its cell undrawn instead of reading past the
      // tiles.
      if (tile >= TILESET_SIZE) continue;
      PYM_DrawTexture(map.TileSet.Tiles[tile].Texture, viewX + 32 * c, viewY + 32 * r, 0, false, 255);
    }
  }

  for (int z = 0; z < MAP_START_ZONES; z++) DrawStartZone(z);

  for (const ObjectPlacement& o : map.Objects) {
    // An object without an icon also loses its link line, since the line starts from the middle of
    // the icon.
    if (!ValidIndex(o.type, objectIcons.size())) continue;
    const PYM_Texture& icon = objectIcons[o.type];
    const ScreenPoint p = screen(o.x, o.y);
    if (visible(o.x, o.y, o.x + icon.Width, o.y + icon.Height)) {
      PYM_DrawTextureFramed(icon, p.x, p.y, o.specifyAngle ? o.angle : 0, true, 255, PYM_ColourGreen, 255);
      if (showIdNumbers) PYM_AddHint(p.x + icon.Width, p.y, "O %d", o.id);
    }
    // Outside the visibility test, so the link still shows when the object has scrolled out of
    // view. An ID that no waypoint has gives a negative index and no line.
    if (o.waypointId != -1) {
      const int w = map.FindWaypointIndex(o.waypointId);
      if (w >= 0) {
        const ScreenPoint q = screen(map.Waypoints[w].x, map.Waypoints[w].y);
        PYM_DrawLine(p.x + icon.Width / 2, p.y + icon.Height / 2, q.x, q.y, PYM_ColourYellow, 255);
      }
    }
  }

  for (const SpritePlacement& s : map.Sprites) {
    if (!ValidIndex(s.type, TheGameData.SpriteTypes.size())) continue;
    const SpriteType& type = TheGameData.SpriteTypes[s.type];
    if (!visible(s.x, s.y, s.x + type.width, s.y + type.height)) continue;
    const ScreenPoint p = screen(s.x, s.y);
    PYM_DrawTextureFramed(SpriteTexture(s.type), p.x, p.y, s.angle, true, 255, PYM_ColourYellow, 255);
  }

  for (const MessageTrigger& t : map.MessageTriggers) {
    if (!visible(t.x, t.y, t.x + t.width, t.y + t.height)) continue;
    const ScreenPoint p = screen(t.x, t.y);
    PYM_DrawRectWH(p.x, p.y, t.width, t.height, PYM_ColourYellow, true, 128);
  }

  for (const PowerUpPlacement& u : map.PowerUps) {
    if (!ValidIndex(u.type, powerUpIcons.size())) continue;
    const PYM_Texture& icon = powerUpIcons[u.type];
    if (!visible(u.x, u.y, u.x + icon.Width, u.y + icon.Height)) continue;
    const ScreenPoint p = screen(u.x, u.y);
    PYM_DrawTextureFramed(icon, p.x, p.y, 0, true, 255, PYM_ColourWhite, 255);
  }

  // The grid falls on world coordinates that are multiples of its size.
  const int g = TheSettings.MapEditorGridSize;
  if (g > 0) {
    // Starts on the last grid line at or before the view's edge. With scrollX 320 and a size of 50
    // that is -20, world x 300, followed by 30 and 80, which are 350 and 400. The test above keeps
    // the modulo from dividing by zero.
    for (int x = -(scrollX % g); x < viewWidth; x += g)
      PYM_DrawLine(viewX + x, viewY, viewX + x, viewY + viewHeight - 1, PYM_ColourGrey, 192);
    for (int y = -(scrollY % g); y < viewHeight; y += g)
      PYM_DrawLine(viewX, viewY + y, viewX + viewWidth - 1, viewY + y, PYM_ColourGrey, 192);
  }

  const int halfW = waypointImage.HalfWidth, halfH = waypointImage.HalfHeight;
  for (size_t i = 0; i < map.Waypoints.size(); i++) {
    const Waypoint& w = map.Waypoints[i];
    // The link follows nextIndex, a position in the list, and not nextId. It is drawn before the
    // waypoint's own image, which therefore covers the start of the line.
    if (ValidIndex(w.nextIndex, map.Waypoints.size())) {
      const ScreenPoint a = screen(w.x, w.y);
      const ScreenPoint b = screen(map.Waypoints[w.nextIndex].x, map.Waypoints[w.nextIndex].y);
      PYM_DrawLine(a.x, a.y, b.x, b.y, PYM_ColourGreen, 255);
    }
    if (visible(w.x - halfW, w.y - halfH, w.x + halfW, w.y + halfH)) DrawWaypoint((int)i);
  }
}

// Besides drawing, this raises sizes below 32 in the map itself, so a zone stays large enough to
// see and grab.
void MapEditor::DrawStartZone(int zone) {
  StartZone& z = map.StartZones[zone];
  if (z.width < 32) z.width = 32;
  if (z.height < 32) z.height = 32;
  const int sx = z.x - scrollX + viewX, sy = z.y - scrollY + viewY;
  PYM_DrawRectWH(sx, sy, z.width, z.height, startZoneColours[zone], false, 255);
  // One pixel smaller on each side, so the half transparent grey does not cover the coloured
  // frame.
  PYM_DrawRectWH(sx + 1, sy + 1, z.width - 2, z.height - 2, PYM_ColourGrey, true, 128);
  const char* name = startZoneNames[zone].c_str();
  // Half of the spare width goes before the name: a zone 200 wide and a text of 80 give 60. A name
  // wider than the zone sticks out evenly on both sides.
  PYM_TextPrintf(sx + (z.width - PYM_TextWidth(PYM_FontStandard, name)) / 2, sy, PYM_ColourWhite, "%s",
                 name);
}

// Starts at the next waypoint and goes 24 units along the angle between the two, so the mark sits
// near the end the link leads to and shows its direction. The angle is cut to a whole number
// first, so on slanted links the mark can lie slightly off the line.
void MapEditor_LinkMarkPosition(const Waypoint& w, const Waypoint& next, float* x, float* y) {
  const float angle = (float)(int)PYM_GetAngle((float)next.x, (float)next.y, (float)w.x, (float)w.y);
  *x = (float)next.x;
  *y = (float)next.y;
  PYM_MoveAlongAngle(x, y, angle, 24.0f);
}

void MapEditor::DrawWaypoint(int index) {
  const Waypoint& w = map.Waypoints[index];
  const int sx = w.x - scrollX + viewX, sy = w.y - scrollY + viewY;
  PYM_DrawTexture(waypointImage, sx - waypointImage.HalfWidth, sy - waypointImage.HalfHeight, 0, true, 255);
  // The caller has checked only the waypoint's own index; the next one may be unset or out of
  // range, and then there is no mark.
  if (w.nextIndex >= 0 && (size_t)w.nextIndex < map.Waypoints.size()) {
    float mx, my;
    MapEditor_LinkMarkPosition(w, map.Waypoints[w.nextIndex], &mx, &my);
    // The mark's position is the centre of a square of 4 by 4 pixels, hence the 2 taken off each
    // way.
    PYM_DrawRectWH((int)(mx - scrollX + viewX) - 2, (int)(my - scrollY + viewY) - 2, 4, 4, PYM_ColourRed,
                   true, 255);
  }
  if (showIdNumbers)
    PYM_AddHint(sx + waypointImage.HalfWidth, sy - waypointImage.HalfHeight, "W %d", w.id);
}

// More than drawing: it refreshes the hovered index of the current mode, which HandleMouse then
// acts on, so leaving it out of a frame would leave clicks with an old index. Indexes of other
// modes are not touched. With nothing hovered and no drag running, the placing modes preview what
// a click would add.
void MapEditor::DrawHover() {
  const int tipX = PYM_MouseX() + 20, tipY = PYM_MouseY() + 20;
  const int sx = snappedX - scrollX + viewX, sy = snappedY - scrollY + viewY;
  switch (editMode) {
    case MAPED_MODE_TILE: {
      if (selectedTile < 0 || selectedTile >= TILESET_SIZE) break;
      const PYM_Texture& t = map.TileSet.Tiles[selectedTile].Texture;
      // Follows the tile under the mouse and not the snapped position, just as Paint does. Tile 12
      // with a scroll of 5 is drawn 7 * 32 = 224 pixels into the view.
      const int bx = (mouseTileX - scrollTileX) * 32 + viewX, by = (mouseTileY - scrollTileY) * 32 + viewY;
      for (int r = 0; r < brushHeight; r++)
        for (int c = 0; c < brushWidth; c++) PYM_DrawTexture(t, bx + 32 * c, by + 32 * r, 0, false, 128);
      break;
    }
    case MAPED_MODE_OBJECT:
      hoveredObject = GetObjectUnderMouse();
      if (hoveredObject >= 0) {
        const ObjectPlacement& o = map.Objects[hoveredObject];
        const ObjectType& type = TheGameData.ObjectTypes[o.type];
        PYM_DrawRectWH(o.x - scrollX + viewX, o.y - scrollY + viewY, (int)type.model.Width,
                       (int)type.model.Depth, PYM_ColourYellow, false, 255);
        PYM_AddHint(tipX, tipY, "Object ID %d - %s", o.id, type.name.c_str());
      } else if (!dragging && selectedObjectType >= 0 && (size_t)selectedObjectType < objectIcons.size()) {
        // The preview stands at the snapped position, the one HandleMouse passes on when it adds
        // an object. During a drag it is left out, so it is not mistaken for the object being
        // moved.
        PYM_DrawTextureFramed(objectIcons[selectedObjectType], sx, sy, 0, true, 255, pulseColour,
                              (uint8_t)pulseAlpha);
      }
      break;
    case MAPED_MODE_WAYPOINT:
      hoveredWaypoint = GetWaypointUnderMouse();
      if (hoveredWaypoint >= 0)
        PYM_AddHint(tipX, tipY, "Waypoint ID %d", map.Waypoints[hoveredWaypoint].id);
      else if (!dragging)
        PYM_DrawTextureFramed(waypointImage, sx - waypointImage.HalfWidth, sy - waypointImage.HalfHeight, 0,
                              true, 255, pulseColour, (uint8_t)pulseAlpha);
      // Shown whether or not a waypoint is hovered, because the key works in both cases.
      PYM_AddHint(2, PYM_FontHeight(PYM_FontStandard) + 53,
                  TheSettings.AutoWaypointConnect ? "Auto Connect Mode is ON - Press C to toggle"
                                                  : "Auto Connect Mode is OFF - Press C to toggle");
      break;
    case MAPED_MODE_SPRITE:
      hoveredSprite = GetSpriteUnderMouse();
      if (hoveredSprite >= 0)
        PYM_AddHint(tipX, tipY, "Sprite ID %d", map.Sprites[hoveredSprite].id);
      else if (!dragging)
        PYM_DrawTextureFramed(SpriteTexture(selectedSpriteType), sx, sy, 0, true, 255, pulseColour,
                              (uint8_t)pulseAlpha);
      break;
    case MAPED_MODE_POWERUP:
      hoveredPowerUp = GetPowerUpUnderMouse();
      if (hoveredPowerUp >= 0)
        PYM_AddHint(tipX, tipY, "%s", TheGameData.PowerUpTypes[map.PowerUps[hoveredPowerUp].type].name.c_str());
      else if (!dragging && selectedPowerUpType >= 0 && (size_t)selectedPowerUpType < powerUpIcons.size())
        PYM_DrawTextureFramed(powerUpIcons[selectedPowerUpType], sx, sy, 0, true, 255, pulseColour,
                              (uint8_t)pulseAlpha);
      break;
    case MAPED_MODE_MESSAGE_TRIGGER:
      hoveredMessageTrigger = GetMessageTriggerUnderMouse();
      if (hoveredMessageTrigger >= 0)
        PYM_AddHint(tipX, tipY, "%s", map.MessageTriggers[hoveredMessageTrigger].text.c_str());
      else if (!dragging)
        PYM_DrawRectWH(sx, sy, 64, 64, PYM_ColourYellow, false, 255);
      break;
    default:
      break;
  }
}

void MapEditor::DrawMinimap() {
  const int w = minimap.GetWidth(), h = minimap.GetHeight();
  // Leaves one pixel for the frame: its right side, at x + w, falls on the last column of the
  // screen.
  const int x = SCREEN_W - w - 1, y = viewY + 1;
  PYM_DrawRect(x - 1, y - 1, x + w, y + h, PYM_ColourYellow, false, 255);
  minimap.Draw(x, y, 255);
  // Tile counts serve directly as pixels, as one minimap pixel stands for one tile. The frame lies
  // one pixel outside the visible part: a scroll of 40 with 30 columns starts at 39 and is 32
  // wide, enclosing 40 to 69.
  PYM_DrawRectWH(x + scrollTileX - 1, y + scrollTileY - 1, visibleColumns + 2, visibleRows + 2,
                 PYM_ColourYellow, false, 255);
}
