// TGroup: a view made of other views. It owns its members (inserted views),
// keeps them in front-to-back order, draws them back to front, hands each
// event to the right member, and tracks which member is current (focused).
#pragma once

#include <functional>
#include <vector>

#include "views/view.h"

// Phases of a focused event's trip through a group.
enum TPhase { phFocused, phPreProcess, phPostProcess };
// How SetCurrent changes the selection.
enum TSelectMode { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // Inserts view in front of all members (or behind target) and takes
    // ownership. A visible, selectable view becomes current.
    void Insert(TView* view);
    void InsertBefore(TView* view, TView* target);
    // Removes view from the group without destroying it; ownership goes back
    // to the caller.
    void Delete(TView* view);
    // Removes and destroys view.
    void Destroy(TView* view);

    // Members front to back.
    const std::vector<TView*>& Members() const { return members_; }
    TView* First() const { return members_.empty() ? nullptr : members_.front(); }
    TView* Last() const { return members_.empty() ? nullptr : members_.back(); }
    TView* FirstThat(const std::function<bool(TView*)>& test) const;
    void ForEach(const std::function<void(TView*)>& action) const;
    int IndexOf(const TView* view) const;
    // Moves member view to stand just in front of target, another member
    // (null: behind all others). Drawing and selection are the caller's.
    void MoveInFrontOf(TView* view, TView* target);
    // Moves member view in front of all others.
    void MoveToFront(TView* view);

    void SetCurrent(TView* view, TSelectMode mode);
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);
    // Makes the frontmost visible, selectable member current, or none when
    // there is no such member.
    void ResetCurrent();

    void Draw() override;
    void Redraw();
    void ChangeBounds(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    bool Valid(TCommand command) override;
    void EndModal(TCommand command) override;
    TCommand Execute() override;
    // Runs view modally inside this group until it ends with a command;
    // inserts it for that time when it is not a member.
    TCommand ExecView(TView* view);
    virtual void EventError(TEvent& event);
    std::uint16_t GetHelpCtx() override;

    TView* Current = nullptr;
    TPhase Phase = phFocused;
    TCommand EndState = 0;

    // Takes view out of the member list without drawing or selecting
    // anything, fixing the current member: for a member being destroyed.
    void Unlink(TView* view);

private:
    std::vector<TView*> members_;  // front to back
};
