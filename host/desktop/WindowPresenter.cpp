#include "host/desktop/WindowPresenter.h"

#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace host {
namespace {

// How much of the picture the back buffer check reads at once.
constexpr int kCheckBytes = 64 * 1024;

}  // namespace

bool WindowPresenter::Draw(engine::Renderer& renderer, engine::Runtime& runtime, int width,
                           int height) {
    if (canvas_.width() != width || canvas_.height() != height) {
        renderer.InvalidateChanges();
        trust_.Lost();
    }
    if (!canvas_.Resize(width, height)) {
        // GL 3.3 guarantees these formats: only a driver out of memory gets here.
        failed_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    canvas_.Bind();
    BackBufferTrust::Rect copy =
        trust_.Plan(renderer.RenderChanges(runtime, width, height), width, height);
    if (copy.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, canvas_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    auto blit = [](const BackBufferTrust::Rect& r) {
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    };
    if (copy == BackBufferTrust::Rect{0, 0, width, height}) {
        blit(copy);
    } else {
        // The changed box is drawn as a few boxes around what changed; only they are copied.
        for (const BackBufferTrust::Rect& part : renderer.changedBoxes()) {
            blit(part);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void WindowPresenter::Swapped() {
    if (!trust_.wantsCheck()) {
        return;
    }
    const int width = canvas_.width();
    const int height = canvas_.height();
    // A band of rows at a time, so the check costs no picture-sized buffers.
    const int band = std::max(1, kCheckBytes / std::max(1, width * 4));
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(band) * 4;
    shown_.resize(bytes);
    back_.resize(bytes);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    bool kept = true;
    for (int y = 0; y < height && kept; y += band) {
        const int rows = std::min(band, height - y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, canvas_.id());
        glReadPixels(0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, shown_.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, back_.data());
        // Colour only: the window may keep no alpha.
        const size_t used = static_cast<size_t>(width) * static_cast<size_t>(rows) * 4;
        for (size_t i = 0; i < used && kept; i += 4) {
            kept = shown_[i] == back_[i] && shown_[i + 1] == back_[i + 1] &&
                   shown_[i + 2] == back_[i + 2];
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    trust_.Checked(kept);
    if (trust_.settled()) {
        // Not needed again.
        shown_ = {};
        back_ = {};
    }
}

}  // namespace host
