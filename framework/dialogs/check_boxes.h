// TCheckBoxes: a cluster of boxes that are each on or off ("[X]" or "[ ]");
// pressing an item turns it over. Bit i of Value is item i.
#pragma once

#include "dialogs/cluster.h"

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;
    bool Mark(int item) const override;
    void Press(int item) override;

    bool Checked(int item) const { return Mark(item); }
    void SetChecked(int item, bool on);
};
