#pragma once

#include "render/CardGeometry.h"
#include "render/SettingRunners.h"

#include <span>

namespace tavori {

struct LabelDocument;
class MessageBoxes;
class PreviewElement;
class PreviewLabel;
class PreviewLine;
class PreviewPicture;
class PreviewText;
struct PreviewElements;

// The settings both previews are made of, each a separate operation on one
// element, appended in the order the draw applies them.
namespace PreviewSettings {

// The line elements' style number for a frame line style: up to 5 it is
// handed on unchanged, above 5 (6 "none") it becomes 0, transparent.
int lineStyleNumber(int borderStyle);

void addShown(Settings& out, PreviewElement* element, bool shown);
void addLineStyle(Settings& out, PreviewLine* line, int style);
void addLineEnds(Settings& out, PreviewLine* line, const CardGeometry::Segment& ends);
// The frame: Line1, Line2, … take the segments in order; Line1 to Line4 are never
// hidden, a further line is shown before its ends are set, and a line the frame has
// no segment for is hidden.
void addFrameLines(Settings& out, const PreviewElements& e,
                   std::span<const CardGeometry::Segment> frame);
// Top, left and width of a label or box.
void addPlace(Settings& out, PreviewText* element, double top, double left, double width);
// The standard font set: name, size, bold, italic, each read when applied.
void addStandardFont(Settings& out, PreviewText* element, const LabelDocument& doc);
// A seal line or spine title: top, left 5.5, width 116, the standard font set,
// fore colour and caption strRear.
void addStandardLine(Settings& out, PreviewLabel* label, double top, const LabelDocument& doc);
// Loads strPicture into the box; a failed load says so and keeps the old picture.
void addPictureLoad(Settings& out, PreviewPicture* picture, const LabelDocument& doc,
                    MessageBoxes& messages);
// The title offset block, the title box and the index box at band tops T and I.
void addTitleOffset(Settings& out, PreviewLabel* block, const LabelDocument& doc, double T);
void addTitleBox(Settings& out, const PreviewElements& e, const LabelDocument& doc, double T);
void addIndexBox(Settings& out, const PreviewElements& e, const LabelDocument& doc, double I);

} // namespace PreviewSettings

} // namespace tavori
