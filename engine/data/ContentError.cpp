/*
 * Composes the one-line message of a content error from its location and reason, leaving out an
 * empty object path or field.
 */
#include "engine/data/ContentError.h"

namespace engine {
namespace {

std::string Describe(const std::string& file, const std::string& objectPath,
                     const std::string& field, const std::string& what) {
    std::string text = file;
    if (!objectPath.empty()) {
        text += ": object '" + objectPath + "'";
    }
    if (!field.empty()) {
        // Gives "a.json: object 'A/B', field 'tag': reason", or "a.json: field 'tag': reason"
        // without an object.
        text += (objectPath.empty() ? ": field '" : ", field '") + field + "'";
    }
    return text + ": " + what;
}

}  // namespace

// The base is initialised first, so Describe reads the strings before the members move them away.
ContentError::ContentError(std::string file, std::string objectPath, std::string field,
                           std::string what)
    : std::runtime_error(Describe(file, objectPath, field, what)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)) {}

}  // namespace engine
