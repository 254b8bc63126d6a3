// TForwardingOs: OS services that pass every call to the platform's, so that
// a test overrides only what it needs (the time, the environment, ...).
// Installed for the lifetime of the object.
#pragma once

#include "support/kit/test_os.h"

class TForwardingOs : public TTestOs {
public:
    TForwardingOs() : TTestOs(PlatformOs()) { SetOs(this); }
    ~TForwardingOs() override { SetOs(nullptr); }
};
