// The department and area files (PLAN.ABT, PLAN.BER): whatever is read from a
// file, damaged or not, is saved and read back equal.

#include "fuzz/fuzz_support.h"
#include "master_data/list_files.h"

namespace {

template <class List>
void roundTrip(const std::vector<std::uint8_t>& bytes, bool asciiStorage) {
    // The first result is ignored because damaged bytes are allowed here; only what encodeList
    // writes must decode without an error.
    List list;
    (void)master_data::decodeList(bytes, asciiStorage, list);
    const std::vector<std::uint8_t> saved = master_data::encodeList(list, asciiStorage);
    List again;
    fuzz::expect(
        master_data::decodeList(saved, asciiStorage, again) == master_data::DecodeError::None,
        "a saved list reads without damage");
    // Compares the encoded bytes, not the lists, so a field that encodeList does not write is not
    // checked.
    fuzz::expect(master_data::encodeList(again, asciiStorage) == saved,
                 "a saved list reads back equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // Bit 0 picks areas over departments, bit 1 the ASCII storage. Empty input reads as 0: an
    // empty department file without ASCII storage.
    const std::uint8_t flags = in.byte();
    const std::string_view file = in.rest();
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    const bool asciiStorage = (flags & 2) != 0;
    if ((flags & 1) != 0) {
        roundTrip<master_data::AreaList>(bytes, asciiStorage);
    } else {
        roundTrip<master_data::DepartmentList>(bytes, asciiStorage);
    }
    return 0;
}
