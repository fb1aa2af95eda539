// The sequential text format itself: the input's first byte picks the order in which
// strings, Booleans, Integers, Longs and Singles are asked for; the rest is the file.
#include "FuzzScratch.h"
#include "common/DataError.h"
#include "common/SeqReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned order = data[0];
    tv::SeqReader in("input.dat", tv::fuzz::Text(data + 1, size - 1));
    try {
        for (unsigned i = 0; !in.atEnd(); ++i) {
            switch ((order + i * (1 + (order >> 5))) % 5) {
            case 0: in.readString("a string"); break;
            case 1: in.readBool(); break;
            case 2: in.readInteger(); break;
            case 3: in.readLong(); break;
            default: in.readSingle(); break;
            }
        }
    } catch (const tv::DataError&) {
    }
    return 0;
}
