#pragma once

#include "document/LabelDocument.h"

#include <QString>
#include <array>

namespace tavori {

enum class FieldKind
{
    Text,
    Int16,
    Int32, // a colour
    Float32,
};

// One field of the label, as the label file and the dump name it.
struct LabelField
{
    const char* name;
    FieldKind kind;
    // What the dialogs call the field, for messages (UTF-8).
    const char* caption;
    QString LabelDocument::*text = nullptr;
    qint16 LabelDocument::*int16 = nullptr;
    qint32 LabelDocument::*int32 = nullptr;
    float LabelDocument::*float32 = nullptr;
    // The first file version that carries the field: 0 for 1.0, 1 for 1.1, …,
    // 7 for 1.7 (2.0 and 2.1 hold the same items as 1.7).
    int since = 0;
};

// The 26 fields in the order of the label file.
const std::array<LabelField, 26>& labelFields();

// The field's caption as a message shows it ("タイトル").
QString fieldCaption(const LabelField& field);

} // namespace tavori
