#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;

// How a field's value reads from and writes to JSON. A type with its own codec declares the
// specialisation next to the type and defines it in its source; the general codecs are in
// FieldCodec.h, which only code that reads or writes fields includes.
template <typename V, typename = void>
struct FieldCodec;

}  // namespace engine
