/*
 * Moves ownership of list nodes between two vectors and rebuilds the links, so a node can be freed
 * only after a relink has left it out.
 */
#include "editor/common/object_node_store.h"

#include <algorithm>

namespace quorelle::editor {

void ObjectNodeStore::relink(const QList<PMyObject> &order)
{
    std::vector<std::unique_ptr<TMyObject>> pool;
    for (auto &node : onList)
        pool.push_back(std::move(node));
    for (auto &node : detached)
        pool.push_back(std::move(node));
    onList.clear();
    detached.clear();
    // A found node leaves the pool, so a pointer repeated in the order finds nothing the second
    // time and is skipped: A, B, A gives A, B.
    for (PMyObject wanted : order) {
        auto it = std::find_if(pool.begin(), pool.end(), [wanted](const auto &n) { return n.get() == wanted; });
        if (it == pool.end())
            continue;
        onList.push_back(std::move(*it));
        pool.erase(it);
    }
    for (std::size_t i = 0; i < onList.size(); ++i)
        onList[i]->PNext = i + 1 < onList.size() ? onList[i + 1].get() : nullptr;
    for (auto &node : pool) {
        node->PNext = nullptr;
        detached.push_back(std::move(node));
    }
}

void ObjectNodeStore::dispose(PMyObject node)
{
    auto it = std::find_if(detached.begin(), detached.end(), [node](const auto &n) { return n.get() == node; });
    if (it != detached.end())
        detached.erase(it);
}

} // namespace quorelle::editor
