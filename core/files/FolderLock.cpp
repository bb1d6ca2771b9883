/*
 * Passes a held lock between objects; assignment swaps, so the old lock lives on in `other`.
 */
#include "core/files/FolderLock.h"

#include <utility>

namespace core {

FolderLock::FolderLock(FolderLock&& other) noexcept : held_(std::exchange(other.held_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  std::swap(held_, other.held_);
  return *this;
}

}  // namespace core
