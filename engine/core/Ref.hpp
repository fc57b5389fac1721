#pragma once
// Weak handles between objects: a Ref tests false once its target is destroyed.
#include <memory>

namespace engine {

struct LifeToken {};

// Anything that can be referred to weakly carries a life token, released when it is destroyed.
class Lifetime {
 public:
  Lifetime() : life_(std::make_shared<LifeToken>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  std::weak_ptr<LifeToken> life() const { return life_; }
  std::weak_ptr<void> lifeAsVoid() const { return std::weak_ptr<void>(life_); }

 protected:
  void EndLife() { life_.reset(); }
  bool Alive() const { return life_ != nullptr; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT
  Ref(T* target) { Reset(target); }   // NOLINT
  Ref(T& target) { Reset(&target); }  // NOLINT
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.get()) {  // NOLINT
    if (ptr_) life_ = other.token();
  }
  void Reset(T* target) {
    ptr_ = target;
    life_ = target ? target->life() : std::weak_ptr<LifeToken>{};
  }
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  std::weak_ptr<LifeToken> token() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace engine
