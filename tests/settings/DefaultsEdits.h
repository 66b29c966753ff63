#pragma once
// The edits of the Set Program Defaults dialog as the user leaves them: each
// shows what the record holds, unless the test typed over it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "settings/DefaultsControls.h"
#include "settings/DefaultsNumbers.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {

struct DefaultsEdits {
    std::map<int, std::string> typed;  // by control id

    std::string operator()(int id) const {
        if (auto found = typed.find(id); found != typed.end()) return found->second;
        for (const DefaultsNumberField& field : DefaultsNumberFields())
            if (field.controlId == id) return std::to_string(field.Value());
        if (id == ID_FILTER_COUNT) return std::to_string(settings.noOfFilters);
        if (id == ID_DIR_NAME) return settings.autoSaveDirName;
        if (id >= ID_FILTER_NAME_FIRST && id < ID_FILTER_NAME_FIRST + MAX_FILTERS)
            return settings.filterNames[id - ID_FILTER_NAME_FIRST];
        ADD_FAILURE() << "no edit " << id;
        return {};
    }
};

}  // namespace orvex::testing
