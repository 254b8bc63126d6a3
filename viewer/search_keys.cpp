#include "viewer/search_keys.h"

#include "core/keys.h"

namespace {

void AskAndFind(const TSearchKeyActions& actions) {
    TFindRequest& request = SharedFindRequest;
    if (!RunFindDialog(request) || request.Text.empty()) return;
    if (request.ListAll) {
        request.ListAll = false;  // an action, not an option kept
        if (actions.ListAll) actions.ListAll(request);
        return;
    }
    actions.Find(request, false);
}

}  // namespace

TFindRequest SharedFindRequest;

bool HandleSearchKey(TKeyCode key, const TSearchKeyActions& actions) {
    if (key != kbCtrlF && key != kbCtrlL && key != kbCtrlG) return false;
    if (actions.Cancel) actions.Cancel();
    if (key == kbCtrlG) {
        actions.GoToLine();
    } else if (key == kbCtrlF || SharedFindRequest.Text.empty()) {
        AskAndFind(actions);  // Ctrl-L with nothing to find again yet asks for it
    } else {
        actions.Find(SharedFindRequest, true);
    }
    return true;
}
