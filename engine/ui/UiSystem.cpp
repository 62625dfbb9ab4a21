/*
 * Turns pointer input, scripted clicks and navigation steps into calls on UI elements. The sorted
 * canvases are walked into a back-to-front draw order, and a hit test reads it from the end to
 * find the topmost element and the nearest press and drag receivers up its chain. PointerDown
 * captures those receivers, and they keep getting the pointer's events until PointerUp or until
 * ReleaseCaptures lets them go. Focus uses the same hit test, so covered buttons are left out.
 * Each hit test refills scratch_, so a loop that runs hit tests needs a list of its own.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Whether an object catches pointers: an enabled graphic that is a raycast target, or an
// enabled interactive element.
bool CatchesPointers(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->markedForDestroy() || !component->isActiveAndEnabled()) {
            continue;
        }
        // A graphic that is no raycast target does not settle the matter: another component on the
        // same object may still catch the pointer.
        if (component->HasRole(kRoleGraphic)) {
            if (static_cast<const Graphic*>(component.get())->raycastTarget) {
                return true;
            }
        } else if (component->HasRole(kRoleUiBehaviour)) {
            return true;
        }
    }
    return false;
}

// Searches the object itself first, then its parents, and returns the first live, enabled
// behaviour that passes the test. A press on a button's label thus reaches the button above it in
// the hierarchy.
template <typename Wants>
UiBehaviour* NearestUp(GameObject* object, Wants wants) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (!component->HasRole(kRoleUiBehaviour)) {
                continue;
            }
            auto* behaviour = static_cast<UiBehaviour*>(component.get());
            if (!behaviour->markedForDestroy() && behaviour->isActiveAndEnabled() &&
                wants(*behaviour)) {
                return behaviour;
            }
        }
    }
    return nullptr;
}

UiBehaviour* PressTargetOf(GameObject* object) {
    return NearestUp(object, [](const UiBehaviour& b) { return b.receivesPresses(); });
}

UiBehaviour* DragTargetOf(GameObject* object) {
    return NearestUp(object, [](const UiBehaviour& b) { return b.receivesDrags(); });
}

}  // namespace

const char* ToString(ClickResult result) {
    switch (result) {
        case ClickResult::Clicked:
            return "clicked";
        case ClickResult::NothingThere:
            return "nothing there";
        case ClickResult::Blocked:
            return "blocked by an element that takes no presses";
        case ClickResult::NotInteractable:
            return "not interactable";
        case ClickResult::Inactive:
            return "inactive";
        case ClickResult::NotFound:
            return "no such object";
        case ClickResult::NotClickable:
            return "nothing to click on that object";
    }
    return "?";
}

UiSystem::UiSystem(Runtime&) {}

void UiSystem::Add(Canvas& canvas) {
    // Adding a canvas twice keeps one entry, so it is not drawn or hit twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

// Returns a member list that the next call rebuilds, so don't call this again while looping over
// the result. Nested canvases that don't sort apart are left out, as their parent's walk covers
// them.
const std::vector<Canvas*>& UiSystem::canvases() {
    sorted_.clear();
    for (Canvas* canvas : canvases_) {
        if ((canvas->isRootCanvas() || canvas->sortsApart()) && !canvas->markedForDestroy()) {
            sorted_.push_back(canvas);
        }
    }
    // Sorting orders change at run time, so sort on every use. The list is short: an insertion
    // sort keeps equal orders in place without the buffer std::stable_sort allocates per frame.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* canvas = sorted_[i];
        size_t j = i;
        // Only strictly greater orders shift up: 0, 5, 5 followed by 2 becomes 0, 2, 5, 5, and the
        // two fives keep their order.
        for (; j > 0 && sorted_[j - 1]->sortingOrder > canvas->sortingOrder; --j) {
            sorted_[j] = sorted_[j - 1];
        }
        sorted_[j] = canvas;
    }
    return sorted_;
}

// Appends the object before its children, so children come later in the list and count as lying on
// top. An inactive object ends the walk for its whole subtree.
void UiSystem::Visit(GameObject& object, std::vector<GameObject*>& out,
                     std::vector<UiLayout>* layouts, const UiLayout* parentLayout) {
    if (!object.activeInHierarchy() || object.markedForDestroy()) {
        return;
    }
    // A disabled canvas hides everything below it, not just itself.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) {
        return;
    }
    out.push_back(&object);
    // Kept here, not referred to in the vector: the children's entries may move its storage.
    UiLayout layout;
    if (layouts) {
        // A root canvas lays itself out; everything below it from its parent's layout.
        layout =
            parentLayout ? ComputeUiLayoutUnder(object, *parentLayout) : ComputeUiLayout(object);
        layouts->push_back(layout);
    }
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (const Canvas* nested = child.GetComponent<Canvas>();
            nested && nested->enabled() && nested->overrideSorting) {
            continue;  // drawn in its own turn
        }
        // The child gets this object's finished layout, or null when no layouts are wanted.
        Visit(child, out, layouts, layouts ? &layout : nullptr);
    }
}

// When layouts are asked for, both lists grow together, so entry i of one belongs to entry i of
// the other. Canvases with a lower sorting order come first and so lie underneath.
void UiSystem::CollectDrawOrder(std::vector<GameObject*>& out, std::vector<UiLayout>* layouts) {
    out.clear();
    if (layouts) {
        layouts->clear();
    }
    for (Canvas* canvas : canvases()) {
        Visit(canvas->gameObject(), out, layouts, nullptr);
    }
}

void UiSystem::EndFrame() {
    // Laying out is what syncs each RectTransform with its Transform.
    CollectDrawOrder(scratch_, &layouts_);
}

UiSystem::Hit UiSystem::HitTest(glm::vec2 screenPoint) {
    CollectDrawOrder(scratch_);
    Hit hit;
    // Back to front: the last element that contains the point is the one on top.
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
        GameObject* object = *it;
        // The catch test comes first, so rectangles are only worked out for objects that could
        // take the pointer.
        if (CatchesPointers(*object) && ScreenRectOf(*object).Contains(screenPoint)) {
            hit.object = object;
            break;
        }
    }
    // The two receivers can differ: on a button inside a scroll view, the button gets the press
    // and the view gets the drag. An object without either still fills hit.object, which is how a
    // plain panel blocks what lies under it.
    if (hit.object) {
        hit.press = PressTargetOf(hit.object);
        hit.drag = DragTargetOf(hit.object);
    }
    return hit;
}

// Runs a full press without entering it in pointers_, so IsPointerHeld does not report it. The
// result is Clicked once the press was delivered, even if a handler then switched the element off
// and the later calls were skipped.
ClickResult UiSystem::PressAndRelease(UiBehaviour& target, glm::vec2 at) {
    if (!target.interactable()) {
        return ClickResult::NotInteractable;
    }
    PointerEvent event;
    event.pointerId = PointerEvent::kScripted;
    event.position = at;
    event.pressPosition = at;
    // Handlers can run arbitrary game code, so the target is checked again through this reference
    // before each further call.
    Ref<UiBehaviour> ref(&target);
    target.OnPointerDown(event);
    // A receiver may switch the element off while handling the press.
    if (ref && ref->isActiveAndEnabled()) {
        ref->OnPointerUp(event);
    }
    // Asked again, because OnPointerUp may have switched the element off as well.
    if (ref && ref->isActiveAndEnabled()) {
        ref->OnPointerClick(event);
    }
    return ClickResult::Clicked;
}

ClickResult UiSystem::Click(glm::vec2 screenPoint) {
    Hit hit = HitTest(screenPoint);
    if (!hit.object) {
        return ClickResult::NothingThere;
    }
    if (!hit.press) {
        return ClickResult::Blocked;
    }
    return PressAndRelease(*hit.press, screenPoint);
}

// Tries GameObject::Find first, then walks the root objects itself, so that ClickPath can tell an
// inactive object from one that does not exist.
GameObject* UiSystem::FindByPath(std::string_view path) {
    if (GameObject* active = GameObject::Find(path)) {
        return active;
    }
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) {
        return nullptr;
    }
    // "Hud/Menu/Play" splits into the root name "Hud" and the rest "Menu/Play".
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // Without a slash, npos + 1 would wrap to 0 and the rest would become the whole path again,
    // hence the explicit empty view.
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* root : runtime->RootObjects()) {
        if (root->markedForDestroy() || root->name() != rootName) {
            continue;
        }
        if (rest.empty()) {
            return root;
        }
        // Several roots may share a name, so a root without the rest of the path does not end the
        // search.
        if (Transform* found = root->transform().Find(rest)) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

// Goes by the hierarchy and does no hit test, so an element that is covered or off the screen is
// clicked all the same. The target may be a parent of the named object.
ClickResult UiSystem::ClickPath(std::string_view path) {
    GameObject* object = FindByPath(path);
    if (!object) {
        return ClickResult::NotFound;
    }
    if (!object->activeInHierarchy()) {
        return ClickResult::Inactive;
    }
    UiBehaviour* target = PressTargetOf(object);
    if (!target) {
        // Tell a switched-off element apart from an object with nothing to press.
        for (GameObject* o = object; o; o = o->parent()) {
            for (const auto& component : o->components()) {
                if (component->HasRole(kRoleUiBehaviour) &&
                    static_cast<UiBehaviour*>(component.get())->receivesPresses()) {
                    // The search above skipped this one although it takes presses, so it must be
                    // disabled or on its way out.
                    return ClickResult::Inactive;
                }
            }
        }
        return ClickResult::NotClickable;
    }
    glm::vec2 at = ScreenRectOf(target->gameObject()).center();
    return PressAndRelease(*target, at);
}

// The result points into pointers_: adding or erasing an entry can invalidate it, so look the
// pointer up again after calling handlers.
UiSystem::Pointer* UiSystem::FindPointer(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

bool UiSystem::PointerDown(int pointerId, glm::vec2 position) {
    // A finger or the mouse takes over from the keys: the focus frame goes until the next step.
    focus_.reset();
    if (FindPointer(pointerId)) {
        // A press without its release (focus lost between them): finish the old one first.
        PointerUp(pointerId, position);
    }
    Hit hit = HitTest(position);
    // No entry is stored here, so later moves and the release of this pointer do nothing.
    if (!hit.object) {
        return false;
    }
    Pointer pointer;
    pointer.id = pointerId;
    pointer.event.pointerId = pointerId;
    pointer.event.position = position;
    pointer.event.pressPosition = position;
    // An element that is not interactable gets no press, but the pointer is still recorded and
    // taken. The drag receiver below is kept without this check.
    if (hit.press && hit.press->interactable()) {
        pointer.press = Ref<UiBehaviour>(hit.press);
    }
    pointer.drag = Ref<UiBehaviour>(hit.drag);
    // Stored before the handler runs, so that an element which disables itself in OnPointerDown
    // finds its capture to release.
    pointers_.push_back(pointer);
    if (UiBehaviour* press = pointer.press.get()) {
        press->OnPointerDown(pointer.event);
    }
    // Even a plain panel takes the touch: what lies under it must not react.
    return true;
}

void UiSystem::PointerMove(int pointerId, glm::vec2 position) {
    Pointer* p = FindPointer(pointerId);
    if (!p) {
        return;
    }
    // The step since the last event, not since the press, so it has to be taken before the
    // position is overwritten.
    p->event.delta = position - p->event.position;
    p->event.position = position;
    UiBehaviour* drag = p->drag.get();
    if (!drag) {
        return;
    }
    if (!p->dragging) {
        float travelled = glm::length(position - p->event.pressPosition);
        // An element that takes both presses and drags, such as a slider, follows from the first
        // movement. With different receivers the pointer must first travel kDragThreshold, so that
        // a slightly shaky tap still clicks the button.
        bool sameElement = drag == p->press.get();
        if (travelled <= 0.0f || (!sameElement && travelled < kDragThreshold)) {
            return;
        }
        p->dragging = true;
        if (!sameElement && p->press) {
            // The press became a scroll: release the button without clicking it.
            UiBehaviour* press = p->press.get();
            // Cleared before the call, so the later PointerUp finds no press and makes no click.
            p->press.reset();
            press->OnPointerUp(p->event);
        }
        drag->OnBeginDrag(p->event);
        // OnBeginDrag may have changed the pointer list or disabled the drag receiver, so both are
        // looked up afresh.
        p = FindPointer(pointerId);
        if (!p || !p->drag) {
            return;
        }
    }
    p->drag->OnDrag(p->event);
}

void UiSystem::PointerUp(int pointerId, glm::vec2 position) {
    Pointer* p = FindPointer(pointerId);
    if (!p) {
        return;
    }
    // A release at a new place counts as a last move, so a drag receives its final step before it
    // ends.
    if (position != p->event.position) {
        PointerMove(pointerId, position);
        p = FindPointer(pointerId);
        if (!p) {
            return;
        }
    }
    // The entry is copied and erased before any handler runs: the pointer no longer counts as
    // held, and changes a handler makes to the list cannot disturb this one.
    Pointer pointer = *p;
    std::erase_if(pointers_, [pointerId](const Pointer& q) { return q.id == pointerId; });
    pointer.event.delta = glm::vec2(0.0f);
    if (UiBehaviour* press = pointer.press.get()) {
        press->OnPointerUp(pointer.event);
        // Tested after OnPointerUp, so an element that this call hid or covered gets no click.
        // Sliding off a button before letting go cancels the click in the same way.
        Hit over = HitTest(position);
        if (pointer.press && over.press == pointer.press.get() && pointer.press->interactable()) {
            pointer.press->OnPointerClick(pointer.event);
        }
    }
    // OnEndDrag is only sent when OnBeginDrag was sent before it.
    if (pointer.dragging) {
        if (UiBehaviour* drag = pointer.drag.get()) {
            drag->OnEndDrag(pointer.event);
        }
    }
}

bool UiSystem::IsPointerHeld(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.id == pointerId) {
            return true;
        }
    }
    return false;
}

// Only the captures are dropped. The pointer entry stays, so the pointer counts as held until its
// release.
void UiSystem::ReleaseCaptures(UiBehaviour& element) {
    for (Pointer& p : pointers_) {
        if (p.press == &element) {
            p.press.reset();
        }
        if (p.drag == &element) {
            p.drag.reset();
        }
    }
}

bool UiSystem::hasNavigation() {
    for (Canvas* canvas : canvases()) {
        if (canvas->navigation) {
            return true;
        }
    }
    return false;
}

bool UiSystem::Focusable(Button& button) {
    if (button.markedForDestroy() || !button.isActiveAndEnabled() || !button.isInteractable ||
        !button.navigable) {
        return false;
    }
    // The loop runs on to the top without a break, so the outermost root canvas decides about
    // navigation.
    const Canvas* canvas = nullptr;
    for (GameObject* o = &button.gameObject(); o; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            canvas = c;
        }
    }
    if (!canvas || !canvas->navigation || !canvas->isActiveAndEnabled()) {
        return false;
    }
    glm::vec2 centre = ScreenRectOf(button.gameObject()).center();
    // A button whose centre lies off the screen cannot take the focus.
    Rect screen{{0.0f, 0.0f},
                {static_cast<float>(Application::screenWidth()),
                 static_cast<float>(Application::screenHeight())}};
    // What a finger at its centre would press: anything drawn over it hides it from the focus.
    return screen.Contains(centre) && HitTest(centre).press == &button;
}

void UiSystem::CollectFocusable(std::vector<Button*>& out) {
    out.clear();
    // A local list, because Focusable runs a hit test, which refills scratch_ while this loop is
    // going.
    std::vector<GameObject*> order;
    CollectDrawOrder(order);
    for (GameObject* object : order) {
        if (Button* button = object->GetComponent<Button>(); button && Focusable(*button)) {
            out.push_back(button);
        }
    }
}

// Checked at each call, not cleared: a focused button that gets covered reads as null, and has the
// focus again once it is uncovered.
Button* UiSystem::focused() {
    Button* button = focus_.get();
    return button && Focusable(*button) ? button : nullptr;
}

void UiSystem::SetFocus(Button* button) {
    // Nothing is checked here; a button that cannot take the focus simply never shows up through
    // focused().
    focus_ = Ref<Button>(button);
}

bool UiSystem::Navigate(glm::vec2 direction) {
    CollectFocusable(focusable_);
    if (focusable_.empty() || direction == glm::vec2(0.0f)) {
        return false;
    }
    // Unit length makes the distances along and across below plain pixels.
    direction = glm::normalize(direction);
    Button* current = focused();
    // Without a focused button the search starts from the middle of the screen.
    glm::vec2 from = current ? ScreenRectOf(current->gameObject()).center()
                             : glm::vec2(static_cast<float>(Application::screenWidth()),
                                         static_cast<float>(Application::screenHeight())) *
                                   0.5f;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* candidate : focusable_) {
        if (candidate == current) {
            continue;
        }
        glm::vec2 offset = ScreenRectOf(candidate->gameObject()).center() - from;
        float along = glm::dot(offset, direction);
        // The 2D cross product, which is the distance from the line through the start point in
        // that direction.
        float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // The first focus goes to the button nearest the centre, whatever the direction.
        float score = glm::length(offset);
        if (current) {
            // Ahead only; a button well off the line counts as farther than one straight on.
            if (along <= 1.0f) {
                continue;
            }
            // Moving right, a button at offset (100, 30) scores 100 + 60 = 160 and loses to one
            // straight ahead at (150, 0), which scores 150.
            score = along + 2.0f * across;
        }
        // On equal scores the candidate earlier in the draw order stays.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (!best) {
        // With nothing ahead, the focus stays where it was.
        return false;
    }
    focus_ = Ref<Button>(best);
    Reveal(*best);
    return true;
}

// A focused button inside a scroll view is brought to the middle of the view (as far as the
// content goes), so that the next step finds its neighbours on the screen: the keys can walk
// a long map the way a finger scrolls it.
void UiSystem::Reveal(Button& button) {
    // Starts at the parent and stops at the nearest usable scroll view; views further out are not
    // scrolled.
    for (GameObject* o = button.gameObject().parent(); o; o = o->parent()) {
        ScrollRect* view = o->GetComponent<ScrollRect>();
        if (!view || !view->isActiveAndEnabled() || !view->content) {
            continue;
        }
        const RectTransform* window =
            view->viewport ? view->viewport.get() : view->GetComponent<RectTransform>();
        if (!window) {
            return;
        }
        Rect viewRect = window->screenRect();
        glm::vec2 hidden = view->content->screenRect().size() - viewRect.size();
        glm::vec2 offset = ScreenRectOf(button.gameObject()).center() - viewRect.center();
        glm::vec2 position = view->normalizedPosition();
        for (int axis = 0; axis < 2; ++axis) {
            bool scrolls = axis == 0 ? view->horizontal : view->vertical;
            if (scrolls && hidden[axis] > 0.0f) {
                // A button centred 50 pixels right of the view's centre, with 200 hidden, adds
                // 0.25, which moves the content 50 pixels left. SetNormalizedPosition clamps what
                // goes past the ends.
                position[axis] += offset[axis] / hidden[axis];
            }
        }
        view->SetNormalizedPosition(position);
        return;
    }
}

// Presses the focused button through the same steps as a scripted click, at its centre. False
// means that no button has the focus or that it took no press.
bool UiSystem::Submit() {
    Button* button = focused();
    if (!button) {
        return false;
    }
    return PressAndRelease(*button, ScreenRectOf(button->gameObject()).center()) ==
           ClickResult::Clicked;
}

}  // namespace engine
