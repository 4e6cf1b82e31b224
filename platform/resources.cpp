// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/resources.h"

#include <atomic>

namespace platform {

namespace {

const ResourceTable& EmptyTable() {
    static const ResourceTable empty;
    return empty;
}

std::atomic<const ResourceTable*> g_table{nullptr};

}  // namespace

const ResourceTable& Resources() {
    const ResourceTable* table = g_table.load(std::memory_order_acquire);
    return table != nullptr ? *table : EmptyTable();
}

const ResourceTable* SetResources(const ResourceTable* table) {
    return g_table.exchange(table, std::memory_order_acq_rel);
}

const IconImage* FindIconImage(UINT id, int size) {
    const auto& icons = Resources().icons;
    auto it = icons.find(id);
    if (it == icons.end() || it->second.images.empty()) {
        return nullptr;
    }
    const IconImage* best = nullptr;
    for (const IconImage& image : it->second.images) {
        if (image.width == size) {
            return &image;
        }
        if (best == nullptr || image.width > best->width) {
            best = &image;
        }
    }
    return best;
}

const IconResource* FindIconGroup(const IconImage* image) {
    for (const auto& [id, group] : Resources().icons) {
        for (const IconImage& each : group.images) {
            if (&each == image) {
                return &group;
            }
        }
    }
    return nullptr;
}

}  // namespace platform
