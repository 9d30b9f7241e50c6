#pragma once

#include <array>
#include <vector>

class QObject;

namespace tavori {

class PreviewElement;
class PreviewLabel;
class PreviewLine;
class PreviewPicture;
class PreviewTextBox;

// The fixed preview elements of the main window, which DrawFront and DrawRear
// place, style, fill, show and hide. They belong to the object they were
// created on (the window's card view, or any object where no window is).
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

    // Every element in the order they lie, the lowest first: lines and labels
    // beneath the boxes and the picture.
    std::vector<PreviewElement*> all() const;

    // Creates every element, owned by owner, in its design place and state.
    static PreviewElements create(QObject* owner);
};

} // namespace tavori
