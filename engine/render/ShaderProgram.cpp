/*
 * Compiles and links GLSL vertex and fragment bodies into a GL program, either at once through
 * Build or on first need. Prepare only stores the sources; Use and Uniform go through Ensure,
 * which keeps an existing program, refuses after a failed attempt, or builds. The GLSL flavour is
 * a process-wide switch read at build time, so it has to be set before the first program is built.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {
namespace {

bool g_gles = false;

// Gives 0 on failure, with the log prefixed by its stage and the shader object already freed, so
// the caller has only the other stage to clean up.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so a missing log still reads as an empty string.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

std::string ShaderProgram::Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

void ShaderProgram::SetTargetGles(bool gles) {
    g_gles = gles;
}

void ShaderProgram::Prepare(std::string_view vertexBody, std::string_view fragmentBody,
                            std::string defines) {
    vertexBody_ = vertexBody;
    fragmentBody_ = fragmentBody;
    defines_ = std::move(defines);
    prepared_ = true;
}

bool ShaderProgram::Ensure() const {
    if (program_) {
        return true;
    }
    if (!prepared_ || failed_) {
        return false;
    }
    // Built through a copy so the const program changes only its build state.
    ShaderProgram build;
    if (!build.Build(vertexBody_, fragmentBody_, defines_)) {
        failed_ = true;
        error_ = build.error_;
        Log::Error("shader ({}): {}", defines_, error_);
        return false;
    }
    // Swapping leaves 0 in the local object, whose destructor then deletes nothing; a plain copy
    // would have it delete the program just handed over.
    std::swap(program_, build.program_);
    return true;
}

bool ShaderProgram::Build(std::string_view vertexBody, std::string_view fragmentBody,
                          std::string_view defines) {
    // GLSL wants the version line first, and the defines must stand before the body that tests
    // them.
    std::string header = Header(g_gles) + std::string(defines);
    GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), error_);
    if (!vs) {
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), error_);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the stages are freed now: attached, the driver would keep each one's compiled
    // form for as long as the program lives.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

bool ShaderProgram::Use() const {
    bool ready = Ensure();
    glUseProgram(ready ? program_ : 0);
    return ready;
}

// glUniform calls ignore location -1, so setting a uniform after a failed build, or one that is
// not active in the program, does nothing.
int ShaderProgram::Uniform(const char* name) const {
    return Ensure() ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace engine
