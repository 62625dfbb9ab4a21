#pragma once

#include <string>
#include <string_view>

namespace engine {

// A linked GLSL program. Sources are written for both GLSL 3.30 core and GLSL ES 3.00: the
// version header is added here, so the phone build only swaps it.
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
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }
    const std::string& error() const { return error_; }

    // The version header of the current target: "#version 330 core" or "#version 300 es"
    // with default precisions.
    static std::string Header(bool gles);
    static void SetTargetGles(bool gles);

private:
    unsigned program_ = 0;
    std::string error_;
};

}  // namespace engine
