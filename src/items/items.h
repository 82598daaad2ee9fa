#pragma once
// Items and prizes as the table's buttons and the pump see them. Not built yet: every
// call does nothing.

namespace items {

class Items {
  public:
    // Puts the remembered prize-chip amount, bounded by the owned cigarettes, into the
    // chip box and sends it when `force` is set or the amount changed.
    void SubmitChip(bool force) { (void)force; }
};

}  // namespace items
