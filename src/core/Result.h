#pragma once

#include <tl/expected.hpp>

/// A value or the error that kept it from being made. Project code never throws; fallible operations return
/// this.
template <typename T, typename E>
using Result = tl::expected<T, E>;

using tl::make_unexpected;
