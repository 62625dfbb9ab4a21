#include "host/desktop/DesktopHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// The screenshot's --show: one staged page among its siblings.
TEST(ShowAloneTest, ShowsThePathAndHidesItsSiblingsOnly) {
    engine::Runtime runtime;
    engine::GameObject* pages = engine::GameObject::Create("Pages");
    engine::GameObject* first = engine::GameObject::Create("page_0", pages);
    engine::GameObject* second = engine::GameObject::Create("page_1", pages);
    engine::GameObject* inside = engine::GameObject::Create("picture", second);
    engine::GameObject* light = engine::GameObject::Create("Light");

    ShowAlone("Pages/page_1");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_TRUE(pages->activeSelf());
    EXPECT_TRUE(light->activeSelf()) << "outside the staged pages";

    // An empty or unknown path leaves the scene as it is.
    ShowAlone("");
    ShowAlone("Pages/page_9");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
}

}  // namespace
}  // namespace host
