// TStatusLine: the bottom row with its keys. It owns its definitions, shows
// the keys of the definition for the current help context (keys whose
// command is disabled greyed and inert), turns their keys and clicks into
// their commands, and follows the help context in Update.
#pragma once

#include <memory>

#include "menus/status_def.h"
#include "views/view.h"

class TStatusLine : public TView {
public:
    // Takes ownership of defs.
    TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);
    ~TStatusLine() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    // Called on every idle pass: picks the definition for the help context
    // of the modal view and redraws when it changed.
    virtual void Update();

    std::unique_ptr<TStatusDef> Defs;
    TStatusItem* Items = nullptr;  // the keys shown, from one of Defs

protected:
    // The key shown under a screen position, or nullptr.
    TStatusItem* ItemAt(TPoint where) const;

private:
    void FindItems();
    void TrackMouse(TEvent& event);

    std::uint16_t shownCtx_ = hcNoContext;
    const TStatusItem* pressed_ = nullptr;  // highlighted while the mouse holds it
};
