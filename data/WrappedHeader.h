#pragma once

class QHeaderView;

// Lets the header's texts wrap within their sections instead of being cut,
// the header growing as tall as its longest text needs at the sections'
// widths (again whenever a section is resized or a text changes).
void wrapHeaderTexts(QHeaderView *header);
