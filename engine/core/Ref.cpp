#include "engine/core/Ref.h"

#include <vector>

#include "engine/core/Forever.h"

namespace engine {
namespace {
struct Pool {
    std::vector<Ref*> kept;
};
}  // namespace

void Ref::keepForFrame() {
    retain();
    forever<Pool>().kept.push_back(this);
}

void Ref::release() {
    if (--m_refCount > 0) return;
    m_refCount = 1 << 30;  // a destructor may hold its own object for a moment
    delete this;
}

void Ref::drainPool() {
    auto& kept = forever<Pool>().kept;
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i]->release();  // destructors may add to the pool
    kept.clear();
}

}  // namespace engine
