#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIEvent.h"
#include "ui/LayoutBuilder.h"

class NormalButton;
class RectTransform;
class ScrollRect;

// Turns a scroll view into pages that snap into place, with next and previous buttons. The pages
// are the children of the scroll view's content; each is placed one viewport apart.
class ScrollSnaper : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ILayoutWired {
  public:
    int _startingPageIndex = 0;
    float _swipeThresholdDistance = 10;
    float _transitionSpeed = 1;
    AnimationCurve _transitionCurve = AnimationCurve::EaseInOut();
    Ref<NormalButton> _previousPageButton;
    Ref<NormalButton> _nextPageButton;
    int _swipeThresholdMaxLimit = 0;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void SetPage(int pageIndex);
    void MoveToPage(int pageIndex);
    void OpenNextPage();
    void OpenPreviousPage();
    int GetNearestPage() const;
    void InitPagePositions();
    // Counts the pages again and shows the starting page: for content rebuilt after start.
    void Refresh();
    void Wire(LayoutRefs& refs) override;

    int CurrentPage() const { return _currentPageIndex; }
    int NumberOfPages() const { return _numberOfPages; }
    bool IsTransitioning() const { return _isTransitioning; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // A button is usable whenever the page it leads to exists.
    void ShowButtons();
    Vector2 ContentPosition() const;
    void PlaceContent(Vector2 position);
    int Clamp(int pageIndex) const;

    ScrollRect* _pagesScrollRect = nullptr;
    RectTransform* _pagesScrollContainer = nullptr;
    RectTransform* _pagesContentContainer = nullptr;
    bool _isHorizontal = true;
    int _numberOfPages = 0;
    int _currentPageIndex = 0;
    bool _isTransitioning = false;
    Vector2 _desiredPagesContainPosition;
    std::vector<Vector2> _pagePositions;
    bool _isDragging = false;
    Vector2 _startDraggingPosition;
    float _transitionInterpolationValue = 0;
};
