// Picture loading on any bytes: a file that is no picture gives nothing, and
// nothing crashes.
#include "FuzzSupport.h"

#include "render/PictureFile.h"

using namespace tavori;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFile(QStringLiteral("picture.bmp"), data, size);
    const std::optional<QImage> image = loadPictureFile(path);
    if (image)
        FUZZ_CHECK(!image->isNull(), QStringLiteral("a picture without pixels"));
    return 0;
}
