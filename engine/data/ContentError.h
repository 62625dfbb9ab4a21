#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content error: where it is (file, object path, field) and what is wrong.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string what);
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string objectPath_;
    std::string field_;
};

}  // namespace engine
