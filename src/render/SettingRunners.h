#pragma once

#include <functional>
#include <vector>

namespace tavori {

struct LabelDocument;
class MessageBoxes;

// One setting of a draw: applies one value to one element and reports
// whether the element took it.
using Setting = std::function<bool()>;
using Settings = std::vector<Setting>;

// The first regime of a draw: a setting that fails is taken for a standard
// font that cannot be applied. The user is told, strStdFont falls back to the
// default font, and drawing goes on with the next setting (the failed one
// stays unapplied). Settings read the document when they run, so those after
// a fall-back already get the new font.
void runWithFontFallback(const Settings& settings, LabelDocument& doc, MessageBoxes& messages);

// The second regime: a setting that fails is skipped without a word.
void runSkippingFailures(const Settings& settings);

} // namespace tavori
