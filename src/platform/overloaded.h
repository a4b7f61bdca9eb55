// A visitor made of lambdas, one per alternative of a variant.
#pragma once

namespace kesh {

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for compilers that deduce no template arguments of an aggregate (clang before 17).
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace kesh
