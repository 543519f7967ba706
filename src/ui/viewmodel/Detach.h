#pragma once

#include <qcoro/qcorotask.h>

namespace quorbit {

// A task started for its effect only; it keeps running after the handle is dropped.
inline void detach(QCoro::Task<> task) { (void)task; }

}  // namespace quorbit
