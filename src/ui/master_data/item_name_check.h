// ui/master_data/item_name_check.h
//
// The names of departments and areas are unique within their list when the
// letters a to z are compared as capitals; umlauts keep their case.

#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "master_data/department_list.h"
#include "util/text_utils.h"

namespace ui {

// Whether an item of the list other than the one with this number has the name.
template <class Item>
bool nameTakenByAnother(const master_data::MasterList<Item>& list, std::int16_t number,
                        const std::string& name) {
    const std::string upper = util::upperText(name);
    return std::any_of(list.items().begin(), list.items().end(), [&](const Item& other) {
        return other.number != number && util::upperText(other.name) == upper;
    });
}

}  // namespace ui
