/*
 * Keeps an ordered list of member views, front first, and passes drawing, events, state and
 * resizing on to them. Drawing runs through the list from the back, while a mouse event goes to
 * the frontmost member under it. Current is the member that receives keys and commands, and
 * SetCurrent moves the selected and focused states along with it. ExecView runs a view modally:
 * its Execute loop lasts until EndModal sets EndState and Valid agrees, after which the earlier
 * selection and commands return.
 */
#include "views/group.h"

#include <algorithm>

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Members go without the selection dance: the group is going anyway.
    std::vector<TView*> members;
    // The list is emptied and each Owner cleared before the delete, so a member being destroyed no
    // longer finds itself in a group.
    members.swap(members_);
    Current = nullptr;
    for (TView* p : members) {
        p->Owner = nullptr;
        delete p;
    }
}

void TGroup::Insert(TView* view) { InsertBefore(view, First()); }

void TGroup::InsertBefore(TView* view, TView* target) {
    if (!view || view->Owner) return;
    // A target from another group counts as none, which puts the view hindmost.
    if (target && target->Owner != this) target = nullptr;
    if (view->Options & ofCenterX) view->Origin.X = CentredOrigin(Size.X, view->Size.X);
    if (view->Options & ofCenterY) view->Origin.Y = CentredOrigin(Size.Y, view->Size.Y);
    auto pos = target ? std::find(members_.begin(), members_.end(), target) : members_.end();
    members_.insert(pos, view);
    view->Owner = this;
    if (view->GetState(sfVisible)) {
        if (GetState(sfExposed)) view->SetState(sfExposed, true);
        // The frontmost selectable member becomes current, so a selectable view inserted in front
        // takes the selection.
        if (view->Options & ofSelectable) ResetCurrent();
    }
    DrawView();
}

// Takes the view out without freeing it; the caller owns it afterwards. Destroy also deletes it.
void TGroup::Delete(TView* view) {
    if (!view || view->Owner != this) return;
    if (Current == view) {
        SetCurrent(nullptr, normalSelect);
        Unlink(view);
        // Only a selectable view hands the selection on; a modal view (made
        // unselectable by ExecView) leaves it to ExecView, which restores the
        // view that was current before it.
        if (view->Options & ofSelectable) ResetCurrent();
    } else {
        Unlink(view);
    }
    if (view->GetState(sfExposed)) view->SetState(sfExposed, false);
    DrawView();
}

void TGroup::Destroy(TView* view) {
    if (!view || view->Owner != this) return;
    Delete(view);
    delete view;
}

void TGroup::Unlink(TView* view) {
    auto it = std::find(members_.begin(), members_.end(), view);
    if (it == members_.end()) return;
    members_.erase(it);
    if (Current == view) Current = nullptr;
    view->Owner = nullptr;
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    for (TView* p : members_)
        if (test(p)) return p;
    return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) const {
    // A copy, so that the action may insert or remove members.
    std::vector<TView*> members = members_;
    // An earlier action may have removed this member, so it is looked up again before use.
    for (TView* p : members)
        if (IndexOf(p) >= 0) action(p);
}

void TGroup::MoveInFrontOf(TView* view, TView* target) {
    auto it = std::find(members_.begin(), members_.end(), view);
    if (it == members_.end() || view == target) return;
    members_.erase(it);
    // Without a target the view goes hindmost. Only the order changes here; drawing and selection
    // are left to the caller.
    members_.insert(target ? std::find(members_.begin(), members_.end(), target) : members_.end(), view);
}

void TGroup::MoveToFront(TView* view) {
    auto it = std::find(members_.begin(), members_.end(), view);
    if (it == members_.end()) return;
    members_.erase(it);
    members_.insert(members_.begin(), view);
}

int TGroup::IndexOf(const TView* view) const {
    auto it = std::find(members_.begin(), members_.end(), view);
    return it == members_.end() ? -1 : int(it - members_.begin());
}

// The old view loses focus before selection, and the new one gains selection before focus.
// enterSelect leaves the old view selected and leaveSelect does not select the new one, a pair
// ExecView uses around a modal view. Current changes last, so during these SetState calls it still
// names the old view.
void TGroup::SetCurrent(TView* view, TSelectMode mode) {
    if (Current == view) return;
    TView* old = Current;
    if (old && GetState(sfFocused)) old->SetState(sfFocused, false);
    if (mode != enterSelect && old) old->SetState(sfSelected, false);
    if (mode != leaveSelect && view) view->SetState(sfSelected, true);
    if (view && GetState(sfFocused)) view->SetState(sfFocused, true);
    Current = view;
}

void TGroup::ResetCurrent() {
    TView* p = FirstThat([](TView* v) { return v->GetState(sfVisible) && (v->Options & ofSelectable); });
    SetCurrent(p, normalSelect);
}

namespace {
bool CanSelect(TView* v) { return v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->Options & ofSelectable); }
}  // namespace

// Forwards walks from front to back; backwards from back to front, so that
// with the current view in front it finds the one furthest behind.
static TView* FindNext(const std::vector<TView*>& m, TView* current, bool forwards) {
    int n = int(m.size());
    if (n == 0) return nullptr;
    // Without a current view the first step lands on the first member going forwards and on the
    // last going backwards.
    int start = current ? int(std::find(m.begin(), m.end(), current) - m.begin()) : (forwards ? -1 : 0);
    for (int step = 1; step <= n; ++step) {
        // The added n keeps the index from going negative: from 0 in a list of four, one step back
        // is (-1 + 4) % 4 = 3.
        int i = forwards ? (start + step) % n : ((start - step) % n + n) % n;
        if (m[i] != current && CanSelect(m[i])) return m[i];
    }
    return nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* p = FindNext(members_, Current, forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
    if (TView* p = FindNext(members_, Current, forwards)) return p->Focus();
    // Having no other member to go to counts as success; otherwise the result is what Focus
    // returns.
    return true;
}

void TGroup::Draw() {
    TScreenBuffer* frame = DrawTarget;
    // Back to front, with each shadow laid right after its view: it darkens only what is already
    // drawn, and members further forward then paint over it.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        TView* p = *it;
        if (!p->GetState(sfVisible)) continue;
        p->Draw();
        if (!p->GetState(sfShadow) || !frame) continue;
        // The shadow: a strip right of the view and one below it, offset by
        // ShadowSize, darkening what lies beneath.
        TRect b = p->GetBounds();
        // For bounds (10,5)-(30,15) and a ShadowSize of 2 by 1, right is (30,6)-(32,16) and below
        // is (12,15)-(30,16). They meet at column 30 without overlapping.
        TRect right(b.B.X, b.A.Y + ShadowSize.Y, b.B.X + ShadowSize.X, b.B.Y + ShadowSize.Y);
        TRect below(b.A.X + ShadowSize.X, b.B.Y, b.B.X, b.B.Y + ShadowSize.Y);
        TRect clip = GetClipRect();
        TPoint org = MakeGlobal({0, 0});
        for (TRect r : {right, below}) {
            r.Intersect(clip);
            for (int y = r.A.Y; y < r.B.Y; ++y)
                for (int x = r.A.X; x < r.B.X; ++x) {
                    int gx = org.X + x, gy = org.Y + y;
                    // The group may reach past the screen, so each cell is checked; only the
                    // attribute changes and the character stays.
                    if (gx >= 0 && gy >= 0 && gx < frame->Width() && gy < frame->Height())
                        frame->At(gx, gy).Attr = ShadowAttr;
                }
        }
    }
}

void TGroup::Redraw() { DrawView(); }

void TGroup::ChangeBounds(const TRect& bounds) {
    // Must be taken before SetBounds changes Size. Growing from 80x23 to 100x28 gives (20,5); a
    // mere move gives (0,0) and the members keep their bounds.
    TPoint delta = (bounds.B - bounds.A) - Size;
    SetBounds(bounds);
    if (delta.X != 0 || delta.Y != 0) {
        ForEach([&](TView* p) {
            TRect r;
            p->CalcBounds(r, delta);
            p->ChangeBounds(r);
        });
    }
    DrawView();
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    auto deliver = [&](TView* p) {
        // Checked for each delivery: a handler may have cleared the event or removed this member.
        if (event.What == evNothing || !p || IndexOf(p) < 0) return;
        // Disabled members miss mouse, keyboard and command events but still get the others, such
        // as broadcasts.
        if (p->GetState(sfDisabled) && (event.What & (evMouse | evKeyboard | evCommand))) return;
        if (event.What & p->EventMask) p->HandleEvent(event);
    };
    // Keys and commands go to the pre-process members, then Current, then the post-process
    // members, until one clears the event. Phase tells a member which round it is in.
    if (event.What & (evKeyboard | evCommand)) {
        Phase = phPreProcess;
        ForEach([&](TView* p) {
            if (p->Options & ofPreProcess) deliver(p);
        });
        Phase = phFocused;
        deliver(Current);
        Phase = phPostProcess;
        ForEach([&](TView* p) {
            if (p->Options & ofPostProcess) deliver(p);
        });
        Phase = phFocused;
    } else if (event.What & evMouse) {
        Phase = phFocused;
        deliver(FirstThat([&](TView* p) { return p->ContainsMouse(event); }));
    } else if (event.What != evNothing) {
        Phase = phFocused;
        ForEach(deliver);
    }
}

void TGroup::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Active and dragging reach every member, focus only the current one, and exposure only the
    // visible ones.
    if (state & (sfActive | sfDragging)) ForEach([&](TView* p) { p->SetState(state, enable); });
    if ((state & sfFocused) && Current) Current->SetState(sfFocused, enable);
    if (state & sfExposed)
        ForEach([&](TView* p) {
            if (p->GetState(sfVisible)) p->SetState(sfExposed, enable);
        });
}

bool TGroup::Valid(TCommand command) {
    if (command == cmReleasedFocus) {
        // Releasing the focus concerns the current member alone, and only if it has ofValidate;
        // for other commands the first member to refuse decides.
        return !Current || !(Current->Options & ofValidate) || Current->Valid(command);
    }
    std::vector<TView*> members = members_;
    for (TView* p : members)
        if (IndexOf(p) >= 0 && !p->Valid(command)) return false;
    return true;
}

void TGroup::EndModal(TCommand command) {
    // Only a modal group ends its own loop; others pass the command on to TView::EndModal.
    if (GetState(sfModal)) EndState = command;
    else TView::EndModal(command);
}

TCommand TGroup::Execute() {
    do {
        EndState = 0;
        do {
            TEvent e;
            GetEvent(e);
            HandleEvent(e);
            if (e.What != evNothing) EventError(e);
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

TCommand TGroup::ExecView(TView* view) {
    if (!view) return cmCancel;
    std::uint16_t saveOptions = view->Options;
    TGroup* saveOwner = view->Owner;
    TView* saveCurrent = Current;
    TCommandSet saveCommands;
    GetCommands(saveCommands);
    // While unselectable, the view can be inserted and deleted without ResetCurrent choosing
    // another member.
    view->Options &= ~ofSelectable;
    view->SetState(sfModal, true);
    SetCurrent(view, enterSelect);
    // A view that had no owner is a member only for the run; it is not deleted here and stays with
    // the caller.
    if (!saveOwner) Insert(view);
    TCommand result = view->Execute();
    if (!saveOwner) Delete(view);
    // The saved view kept its selected state under enterSelect, so leaveSelect only returns the
    // focus. If it left the group meanwhile, nothing is current.
    SetCurrent(IndexOf(saveCurrent) >= 0 ? saveCurrent : nullptr, leaveSelect);
    view->SetState(sfModal, false);
    view->Options = saveOptions;
    // Commands enabled or disabled during the modal run return to what they were before it.
    SetCommands(saveCommands);
    DrawView();
    return result;
}

void TGroup::EventError(TEvent& event) {
    // An event nobody handled climbs from owner to owner; a group without one drops it.
    if (Owner) Owner->EventError(event);
}

std::uint16_t TGroup::GetHelpCtx() {
    std::uint16_t h = Current ? Current->GetHelpCtx() : std::uint16_t(hcNoContext);
    return h == hcNoContext ? TView::GetHelpCtx() : h;
}
