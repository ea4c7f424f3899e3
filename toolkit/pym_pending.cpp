// Toolkit calls whose parts are not built yet; each does nothing yet.
