/*
 * Lays pages out in a row or column and moves the content so that one page fills the view. Awake
 * finds the parts, then Start calls Refresh, which counts the pages, computes the content position
 * that shows each one and jumps to the starting page. The page buttons jump at once through
 * SetPage, while the end of a drag picks a page and hands it to MoveToPage, and Update then glides
 * there. The current page index and the list of positions are shared by both ways.
 */
#include "ui/ScrollSnaper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/NormalButton.h"

void ScrollSnaper::Wire(LayoutRefs& refs) {
    _startingPageIndex = refs.Int("startingPage", _startingPageIndex);
    _swipeThresholdDistance = refs.Number("swipeThreshold", _swipeThresholdDistance);
    _transitionSpeed = refs.Number("transitionSpeed", _transitionSpeed);
}

void ScrollSnaper::Awake() {
    // The page buttons are optional; a layout puts them beside the pages.
    if (Transform* parent = transform().parent())
        for (Transform* sibling : parent->children()) {
            const std::string& name = sibling->gameObject()->name;
            // A button that was already assigned is kept; the search by name only fills an empty
            // reference.
            if (name == "OpenNextPage" && !_nextPageButton)
                _nextPageButton = sibling->gameObject()->GetComponent<NormalButton>();
            if (name == "OpenPreviousPage" && !_previousPageButton)
                _previousPageButton = sibling->gameObject()->GetComponent<NormalButton>();
        }
    _pagesScrollRect = GetComponent<ScrollRect>();
    _pagesScrollContainer = GetComponent<RectTransform>();
    _pagesContentContainer = _pagesScrollRect ? _pagesScrollRect->content.get() : nullptr;
    Ref<ScrollSnaper> self(this);
    if (NormalButton* next = _nextPageButton.get())
        next->onClick().AddListener([self] {
            if (self) self->OpenNextPage();
        });
    if (NormalButton* previous = _previousPageButton.get())
        previous->onClick().AddListener([self] {
            if (self) self->OpenPreviousPage();
        });
}

void ScrollSnaper::Start() {
    Refresh();
}

void ScrollSnaper::Refresh() {
    _numberOfPages = 0;
    if (_pagesContentContainer)
        for (Transform* child : _pagesContentContainer->transform().children())
            _numberOfPages += child->gameObject()->IsDestroying() ? 0 : 1;
    _isTransitioning = false;
    _transitionInterpolationValue = 0;
    // Vertical paging needs a scroll view that scrolls vertically and not horizontally; with both
    // or neither set, the pages run horizontally.
    if (_pagesScrollRect) _isHorizontal = _pagesScrollRect->horizontal || !_pagesScrollRect->vertical;
    InitPagePositions();
    SetPage(_startingPageIndex);
    ShowButtons();
}

// Relies on the page count, so Refresh counts first. Three pages in a view 1000 wide give s = 1000
// and total = 3000; the pages sit at x = -1000, 0 and 1000 from the content's centre.
void ScrollSnaper::InitPagePositions() {
    _pagePositions.clear();
    if (!_pagesScrollContainer || !_pagesContentContainer) return;
    const Rect view = _pagesScrollContainer->rect();
    const int s = static_cast<int>(_isHorizontal ? view.width : view.height);
    _swipeThresholdMaxLimit = s;
    const int total = _numberOfPages * s;
    RectTransform* content = _pagesContentContainer;
    content->anchorMin = content->anchorMax = {0.5f, 0.5f};
    content->pivot = {0.5f, 0.5f};
    content->sizeDelta = _isHorizontal ? Vector2{static_cast<float>(total), view.height}
                                       : Vector2{view.width, static_cast<float>(total)};
    content->anchoredPosition =
        _isHorizontal ? Vector2{static_cast<float>(total / 2), 0} : Vector2{0, static_cast<float>(total / 2)};
    int i = 0;
    for (Transform* child : content->transform().children()) {
        if (child->gameObject()->IsDestroying()) continue;
        const Vector2 place = _isHorizontal ? Vector2{static_cast<float>(s / 2 - total / 2 + i * s), 0}
                                            : Vector2{0, static_cast<float>(total / 2 - s / 2 - i * s)};
        if (auto* page = child->gameObject()->GetComponent<RectTransform>()) {
            page->anchorMin = page->anchorMax = {0.5f, 0.5f};
            page->pivot = {0.5f, 0.5f};
            page->sizeDelta = {view.width, view.height};
            page->anchoredPosition = place;
        }
        // The content has to move opposite to a page's place to centre it: in the same example,
        // page 0 shows with the content at x = 1000 and page 2 at x = -1000.
        _pagePositions.push_back({-place.x, -place.y});
        ++i;
    }
}

int ScrollSnaper::Clamp(int pageIndex) const {
    // The inner max keeps the upper bound from falling below 0 when there are no pages, since
    // std::clamp requires ordered bounds.
    return std::clamp(pageIndex, 0, std::max(0, _numberOfPages - 1));
}

Vector2 ScrollSnaper::ContentPosition() const {
    return _pagesContentContainer ? _pagesContentContainer->anchoredPosition : Vector2{};
}

void ScrollSnaper::PlaceContent(Vector2 position) {
    if (_pagesContentContainer) _pagesContentContainer->anchoredPosition = position;
}

// Jumps without a glide and leaves a running one alone, so the page buttons also clear
// _isTransitioning; otherwise Update would pull the content back to the old target.
void ScrollSnaper::SetPage(int pageIndex) {
    const int p = Clamp(pageIndex);
    if (static_cast<std::size_t>(p) < _pagePositions.size())
        PlaceContent(_pagePositions[static_cast<std::size_t>(p)]);
    _currentPageIndex = p;
}

void ScrollSnaper::ShowButtons() {
    auto show = [](NormalButton* button, bool usable) {
        if (!button) return;
        if (usable)
            button->Enable();
        else
            button->Disable();
    };
    show(_previousPageButton.get(), _currentPageIndex - 1 >= 0);
    show(_nextPageButton.get(), _currentPageIndex + 1 < _numberOfPages);
}

void ScrollSnaper::MoveToPage(int pageIndex) {
    const int p = Clamp(pageIndex);
    if (static_cast<std::size_t>(p) < _pagePositions.size())
        _desiredPagesContainPosition = _pagePositions[static_cast<std::size_t>(p)];
    _transitionInterpolationValue = 0;
    // The index changes before the content arrives, so CurrentPage and the buttons already
    // describe the target during the glide.
    _currentPageIndex = p;
    _isTransitioning = !_pagePositions.empty();
    ShowButtons();
}

void ScrollSnaper::OpenNextPage() {
    SetPage(_currentPageIndex + 1);
    _isTransitioning = false;
    ShowButtons();
}

void ScrollSnaper::OpenPreviousPage() {
    SetPage(_currentPageIndex - 1);
    _isTransitioning = false;
    ShowButtons();
}

// Compares squared distances, which order the same as real ones. A tie goes to the lower index,
// and an empty list gives 0.
int ScrollSnaper::GetNearestPage() const {
    const Vector2 at = ContentPosition();
    int nearest = 0;
    float best = INFINITY;
    for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
        const Vector2 d = _pagePositions[i] - at;
        const float squared = d.x * d.x + d.y * d.y;
        if (squared < best) {
            best = squared;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnaper::OnBeginDrag(PointerEventData&) {
    _isTransitioning = false;
    // Recorded before the scroll view's first move, so a drag's whole length counts.
    _startDraggingPosition = ContentPosition();
    _isDragging = true;
}

void ScrollSnaper::OnDrag(PointerEventData&) {
    // Records a start only when OnBeginDrag has not already done so; later moves must not shift
    // the starting point.
    if (_isDragging) return;
    _startDraggingPosition = ContentPosition();
    _isDragging = true;
}

void ScrollSnaper::OnEndDrag(PointerEventData&) {
    const Vector2 now = ContentPosition();
    // Positive means towards the next page in both directions: content dragged left from x = 1000
    // to 700 gives 300, and dragging a vertical list upwards is positive as well.
    const float d = _isHorizontal ? _startDraggingPosition.x - now.x : now.y - _startDraggingPosition.y;
    int target;
    // A drag longer than the threshold but shorter than one page turns one page from the current
    // one. A shorter or longer drag settles on the page nearest to where it ended.
    if (std::fabs(d) > _swipeThresholdDistance && std::fabs(d) < static_cast<float>(_swipeThresholdMaxLimit))
        target = _currentPageIndex + (d > 0 ? 1 : -1);
    else
        target = GetNearestPage();
    MoveToPage(target);
    _isDragging = false;
}

void ScrollSnaper::Update() {
    if (!_isTransitioning) return;
    // Stopped on each frame of the glide so that the scroll view's own movement does not pull
    // against it.
    if (_pagesScrollRect) _pagesScrollRect->StopMovement();
    _transitionInterpolationValue += Time::unscaledDeltaTime * _transitionSpeed;
    const float k = _transitionCurve.Evaluate(std::min(1.0f, _transitionInterpolationValue));
    const Vector2 from = ContentPosition();
    // The step starts from where the content is now, not from where the glide began, so k is a
    // share of the remaining gap. The glide lasts 1 / _transitionSpeed seconds of unscaled time.
    PlaceContent(from + (_desiredPagesContainPosition - from) * k);
    if (_transitionInterpolationValue >= 1) {
        PlaceContent(_desiredPagesContainPosition);
        _isTransitioning = false;
        _transitionInterpolationValue = 0;
    }
}
