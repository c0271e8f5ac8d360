// CMapScroller: the nearest-neighbour chain, the zig-zag path, the refresh and the scroll position.
#include "app/map/map_scroller.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/map/button_level.hpp"
#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "progress/data.hpp"

// Numbers the level buttons along a path and scrolls the map to a chosen one. The buttons are
// first ordered by where they stand and then placed by that order, so these two steps cannot be
// exchanged. Afterwards element k stands for level k + 1, which the refresh and the scrolling rely
// on for their indexing. Scrolling first works out a centred position, then WholeButtons shifts it
// to avoid cut buttons.
void CMapScroller::awake() {
    ArangeLevels();
    PositionLevels();
    gameObject().setPosition(REST_POSITION * fUnit);
}

void CMapScroller::ArangeLevels() {
    const size_t n = buttonLevels.size();
    if (n == 0) return;
    // The chain grows from element 0: each pass looks for the nearest button not yet placed, the
    // earlier one on equal distance.
    for (size_t i = 0; i + 1 < n; ++i) {
        const engine::Vec2 from = buttonLevels[i]->gameObject().position();
        // Compared with squared distances, so 1000 means about 31.6 map units; dividing by fUnit
        // keeps that reach the same at any scene scale.
        float fBest = SEARCH_START;
        size_t nearest = i;
        for (size_t j = i + 1; j < n; ++j) {
            const engine::Vec2 to = buttonLevels[j]->gameObject().position();
            const float dx = (to.x - from.x) / fUnit;
            const float dy = (to.y - from.y) / fUnit;
            const float fDistance = dx * dx + dy * dy;
            if (fDistance < fBest) {
                fBest = fDistance;
                nearest = j;
            }
        }
        std::swap(buttonLevels[i + 1], buttonLevels[nearest]);
        buttonLevels[i]->SetLevel(static_cast<int32_t>(i + 1));
        buttonLevels[i]->gameObject().setName("ButtonLevel" + std::to_string(i + 1));
    }
    // The loop stops one short because it looks ahead to i + 1, so the last button, or a single
    // one, is numbered here.
    buttonLevels[n - 1]->SetLevel(static_cast<int32_t>(n));
    buttonLevels[n - 1]->gameObject().setName("ButtonLevel" + std::to_string(n));
}

engine::Vec2 CMapScroller::LevelPosition(int i, int n) {
    // The sine in double, then single precision: the path's numbers depend on it.
    float x = static_cast<float>(std::sin(static_cast<double>(i) * (std::numbers::pi / 4.0))) * 5.4f;
    // Pulls the diagonal steps inward: i = 1 gives 5.4 * 0.7071 - 0.4, about 3.42, and i = 5
    // mirrors it, while i = 2 and i = 6 reach the full 5.4 either side.
    switch (i % 8) {
        case 1:
        case 3:
            x -= 0.4f;
            break;
        case 5:
        case 7:
            x += 0.4f;
            break;
        default:
            break;
    }
    // Needs n above 0. With n = 100 the step is 1.7248, so i = 1 gets -84.02 and, after the 0.8
    // drop below, -84.82.
    float y = (172.48f / static_cast<float>(n)) * static_cast<float>(i) - 86.24f + 0.5f;
    if (i % 4 == 3) y += 0.8f;
    if (i % 4 == 1) y -= 0.8f;
    return {x, y};
}

void CMapScroller::PositionLevels() {
    const int n = static_cast<int>(buttonLevels.size());
    for (int i = 0; i < n; ++i)
        buttonLevels[static_cast<size_t>(i)]->gameObject().setPosition(LevelPosition(i, n) * fUnit);
}

void CMapScroller::UpdateButtons() {
    const CData* data = CData::Instance();
    if (data == nullptr) return;
    for (size_t k = buttonLevels.size(); k-- > 0;) {
        CButtonLevel& button = *buttonLevels[k];
        const auto nLevel = static_cast<int32_t>(k + 1);
        // The highest level itself is open. A locked button keeps its old score, since LOCKED
        // hides both texts.
        if (nLevel > data->HighestLevel()) {
            button.SetInteractable(false);
            button.SetSprite(CButtonLevel::LOCKED);
        } else {
            button.SetInteractable(true);
            button.SetSprite(data->GetStars(nLevel));
            button.SetScore(data->GetScore(nLevel));
        }
    }
}

void CMapScroller::CurrentLevelPosition() {
    if (const CData* data = CData::Instance()) LevelInView(data->CurrentLevel());
}

void CMapScroller::LevelInView(int32_t nLevel) {
    engine::UIScrollView* view = nullptr;
    for (engine::GameObject* o = &gameObject(); o != nullptr && view == nullptr; o = o->parent())
        view = o->getComponent<engine::UIScrollView>();
    if (view == nullptr || nLevel < 1) return;
    const engine::GameObject* window = gameObject().parent();
    const auto* content = gameObject().getComponent<engine::RectTransform>();
    const auto* frame = window != nullptr ? window->getComponent<engine::RectTransform>() : nullptr;
    const auto index = static_cast<size_t>(nLevel - 1);
    if (content == nullptr || frame == nullptr || index >= buttonLevels.size()) return;
    const float fRange = content->size().y - frame->size().y;
    const float y = buttonLevels[index]->gameObject().localPosition().y;
    // Heights count from the content's middle, and 0 is the bottom of the scroll: with fRange
    // 1000, y = -300 gives 0.2 and y = -700 is clamped to 0.
    const float fPosition = engine::clamp((fRange * 0.5f + y) / fRange, 0.0f, 1.0f);
    view->setVerticalNormalizedPosition(WholeButtons(fPosition, index, frame->canvasRect()));
}

float CMapScroller::WholeButtons(float fPosition, size_t current, const engine::CanvasRect& window) const {
    const auto* content = gameObject().getComponent<engine::RectTransform>();
    const float fRange = content != nullptr ? content->size().y - window.h : 0.0f;
    if (fRange <= 0.0f || current >= buttonLevels.size()) return fPosition;
    // Each button's bottom and top where the content stands now, and the content's bottom edge.
    std::vector<std::pair<float, float>> spans;
    spans.reserve(buttonLevels.size());
    for (const CButtonLevel* button : buttonLevels) {
        const auto* rect = button->gameObject().getComponent<engine::RectTransform>();
        const engine::CanvasRect r = rect != nullptr ? rect->canvasRect() : engine::CanvasRect{};
        spans.emplace_back(r.y, r.top());
    }
    // Spans and this edge are measured once; candidates are then tested by adding a shift, without
    // moving the content.
    const float fNow = content->canvasRect().y;
    // The top edge first: a button cut there stands half under the top panel; then the bottom edge too.
    const auto whole = [&](double fShift, bool bBottomToo) {
        for (size_t i = 0; i < spans.size(); ++i) {
            const double bottom = spans[i].first + fShift;
            const double top = spans[i].second + fShift;
            const bool inside = bottom >= window.y && top <= window.top();
            if (i == current && !inside) return false;
            // A button that merely touches an edge from outside counts as out, not as cut.
            if (inside || bottom >= window.top() || top <= window.y) continue;
            if (top > window.top() || bBottomToo) return false;
        }
        return true;
    };
    // The nearest such place, a canvas unit at a time up to half the window either way (more than the
    // path's four-level period, so one is found away from the ends of the path).
    const int nSteps = static_cast<int>(window.h * 0.5f);
    // Shift from the present place to the wanted one: with window.y 0, fPosition 0.2, fRange 1000
    // and fNow -500 it is 300.
    const double fFrom = window.y - static_cast<double>(fPosition) * fRange - fNow;
    // The whole range is searched for a place clean at both edges before a cut at the bottom is
    // accepted, so a farther clean place wins over a nearer cut one.
    for (const bool bBottomToo : {true, false}) {
        for (int k = 0; k <= nSteps; ++k) {
            for (const int sign : {-1, 1}) {
                const double fShift = fFrom + sign * k;
                // Turns the shift back into a scroll position; values outside 0 to 1 would run
                // past the content's ends.
                const double p = (window.y - fNow - fShift) / fRange;
                if (p >= 0.0 && p <= 1.0 && whole(fShift, bBottomToo)) return static_cast<float>(p);
                // At distance 0 both signs give the same place, so one test is enough.
                if (k == 0) break;
            }
        }
    }
    return fPosition;
}
