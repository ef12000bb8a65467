// The appointment record: any 136 bytes decode to an appointment that encodes
// and decodes to the same appointment, and its list line is made without fault.

#include "appointments/appointment.h"
#include "appointments/list_line.h"
#include "fuzz/fuzz_support.h"
#include "master_data/department_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    appointments::Record record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    const appointments::Appointment a = appointments::decodeRecord(record);
    fuzz::expect(a.text.size() <= appointments::kMaxTextLength, "texts are at most 100 bytes");
    const appointments::Record encoded = appointments::encodeRecord(a);
    const appointments::Appointment b = appointments::decodeRecord(encoded);
    fuzz::expect(a.sameContent(b) && a.status == b.status, "a record reads back equal");
    fuzz::expect(appointments::encodeRecord(b) == encoded, "encoding is stable");

    const master_data::DepartmentList departments;
    const master_data::AreaList areas;
    for (const auto kind : {appointments::ListKind::All, appointments::ListKind::Department,
                            appointments::ListKind::Area}) {
        const std::string line = appointments::listLine(a, kind, departments, areas);
        if (calendar::dayNumberInRange(a.date) && kind == appointments::ListKind::Area) {
            // The line as text is read back to the same day.
            const auto read = appointments::readTextLine(line);
            fuzz::expect(read.has_value() && read->date == a.date,
                         "a list line reads back its date");
        }
    }
    return 0;
}
