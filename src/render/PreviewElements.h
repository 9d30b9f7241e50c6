#pragma once

#include <array>

class QWidget;

namespace tavori {

class PreviewLabel;
class PreviewLine;
class PreviewPicture;
class PreviewTextBox;

// The fixed preview elements of the main window, which DrawFront and DrawRear
// place, style, fill, show and hide. The widgets belong to the client area.
struct PreviewElements
{
    PreviewLine* Line1 = nullptr;
    PreviewLine* Line2 = nullptr;
    PreviewLine* Line3 = nullptr;
    PreviewLine* Line4 = nullptr;
    PreviewLine* Line5 = nullptr;
    PreviewLine* Line6 = nullptr;
    PreviewLabel* Label1 = nullptr;  // top seal line
    PreviewLabel* Label2 = nullptr;  // top spine title
    PreviewLabel* Label3 = nullptr;  // bottom spine title
    PreviewLabel* Label4 = nullptr;  // bottom seal line
    PreviewLabel* lblDamy = nullptr; // title offset block
    PreviewTextBox* txtT = nullptr;
    PreviewTextBox* txtTC = nullptr;
    PreviewTextBox* txtTR = nullptr;
    PreviewTextBox* txtA = nullptr;
    PreviewTextBox* txtAC = nullptr;
    PreviewTextBox* txtAR = nullptr;
    PreviewPicture* Picture1 = nullptr;

    std::array<PreviewLine*, 6> lines() const { return {Line1, Line2, Line3, Line4, Line5, Line6}; }
    std::array<PreviewTextBox*, 3> titleBoxes() const { return {txtT, txtTC, txtTR}; }
    std::array<PreviewTextBox*, 3> indexBoxes() const { return {txtA, txtAC, txtAR}; }

    // Creates every element on the client area in its design place and state,
    // lines and labels first so that they lie beneath the boxes and the picture.
    static PreviewElements create(QWidget* client);
};

} // namespace tavori
