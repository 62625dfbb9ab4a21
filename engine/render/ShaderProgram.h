#pragma once

#include <string>
#include <string_view>

namespace engine {

// A linked GLSL program. Sources are written for both GLSL 3.30 core and GLSL ES 3.00: the
// version header is added here, so the phone build only swaps it. A prepared program is built
// the first time it is used: the driver keeps every linked program's compiled form, and a
// scene draws only a few of the variants the renderer can make.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's log in error(). `defines` goes after the
    // version header of both stages ("#define KIND 2\n").
    bool Build(std::string_view vertexBody, std::string_view fragmentBody,
               std::string_view defines = {});
    // Keeps the sources, which must outlive the program, for a build on first use.
    void Prepare(std::string_view vertexBody, std::string_view fragmentBody,
                 std::string defines = {});
    // Builds a prepared program now if it is not yet; false (with error()) when it cannot be,
    // which is not tried again.
    bool Ensure() const;
    bool built() const { return program_ != 0; }
    // Binds the program, building it first if need be; false, with nothing bound, when it fails.
    bool Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }
    const std::string& error() const { return error_; }

    // The version header of the current target: "#version 330 core" or "#version 300 es"
    // with default precisions.
    static std::string Header(bool gles);
    static void SetTargetGles(bool gles);

private:
    // Built on first use, from a const reference as often as not.
    mutable unsigned program_ = 0;
    mutable std::string error_;
    mutable bool failed_ = false;
    std::string_view vertexBody_;
    std::string_view fragmentBody_;
    std::string defines_;
    bool prepared_ = false;
};

}  // namespace engine
