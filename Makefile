# Set-up and daily commands. `make test` works on a fresh Debian 12 machine: it installs what is missing first.
PRESET ?= dev
BUILD_DIR := build/$(PRESET)

.PHONY: deps configure build test lint bench format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

test: build
	@ctest --preset $(PRESET)

lint: deps
	@scripts/lint

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

bench: configure
	@cmake --build --preset $(PRESET) --target zelmar_bench zelmar_x11_bench
	@$(BUILD_DIR)/bench/zelmar_bench
	@bench/x11/run-lock-windows-bench $(BUILD_DIR)/bench/zelmar_x11_bench

clean:
	@rm -rf build
