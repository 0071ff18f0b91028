// libFuzzer entry point for the catalogue parse: any bytes as GBK text.

#include "catalog/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QVector<itemtype2> rows =
        catalog::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (rows.size() > qsizetype(size))
        __builtin_trap(); // every row takes at least one byte of its line
    return 0;
}
