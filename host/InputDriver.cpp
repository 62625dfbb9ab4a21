#include "host/InputDriver.h"

#include <filesystem>

namespace host {

InputDriver::InputDriver(engine::Runtime& /*runtime*/, const std::string& file) {
    if (!file.empty() && !std::filesystem::exists(file)) {
        error_ = "input script not found: " + file;
    }
}

}  // namespace host
