// The settings file (Kordavin.INI): the settings read from any file, saved by
// the three saves, read back equal; and the saves keep the file readable.

#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MemoryFileSystem files;
    files.makeDirectory("/k");
    const std::string path = "/k/Kordavin.INI";
    files.putFile(path, std::string(reinterpret_cast<const char*>(data), size));
    platform::Services& services = fuzz::quietServices();
    const settings::Settings loaded = settings::loadSettings(files, services, path);
    fuzz::expect(settings::saveWorkingHours(files, path, loaded.workingHours),
                 "working hours can be saved");
    fuzz::expect(settings::savePrintSettings(files, path, loaded.print),
                 "print settings can be saved");
    fuzz::expect(settings::saveCharacterSet(files, path, loaded.asciiStorage),
                 "the character set can be saved");
    fuzz::expect(settings::loadSettings(files, services, path) == loaded,
                 "saved settings read back equal");
    return 0;
}
