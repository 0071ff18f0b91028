// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the catalogue parse: any bytes as UTF-8 text.

#include "catalog/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QVector<itemtype2> rows =
        catalog::parse(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (rows.size() > qsizetype(size))
        __builtin_trap(); // every row takes at least one byte of its line
    return 0;
}
