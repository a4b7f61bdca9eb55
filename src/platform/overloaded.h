// A visitor made of lambdas, one per alternative of a variant.
#pragma once

namespace kesh {

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace kesh
