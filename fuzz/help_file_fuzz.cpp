// The help file: a file that parses has every topic found by its number, every
// keyword found by itself, and an index that leads only to topics there are.

#include "fuzz/fuzz_support.h"
#include "platform/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::HelpFileError error;
    const auto help = platform::HelpFile::parse(text, &error);
    if (!help) {
        fuzz::expect(error.fault != platform::HelpFileFault::None, "a refused help file says why");
        return 0;
    }
    for (const platform::HelpTopic& topic : help->topics()) {
        fuzz::expect(help->topic(topic.context) != nullptr, "a topic is found by its number");
        for (const std::string& keyword : topic.keywords) {
            fuzz::expect(keyword.empty() || !help->findKeyword(keyword).empty(),
                         "a keyword finds its topic");
        }
    }
    for (const platform::HelpIndexEntry& entry : help->index()) {
        fuzz::expect(help->topic(entry.context) != nullptr, "the index leads to a topic");
    }
    return 0;
}
