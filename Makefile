# Set-up and daily commands. `make test` works on a fresh Debian 12 machine: it installs what is missing first.
# `make test` and `make run` share one build (build/dev), the one CI proves; `make install` and `make bench` build
# the same way, optimised, in folders of their own.
BUILD_DIR := build/dev
BENCH_DIR := build/bench

.PHONY: deps configure build test lint bench format clean run install uninstall install-pam install-protection \
	translations

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build --preset dev

test: build
	@ctest --preset dev

lint: deps
	@scripts/lint

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Gathers the sources' user texts into translations/*.ts; new ones come in unfinished, to translate and commit.
translations: configure
	@cmake --build --preset dev --target translations

# Builds only the program, then starts it: `make run ARGS=--essai` starts a test of the lock.
run: configure
	@cmake --build --preset dev --target zelmar
	@$(BUILD_DIR)/src/zelmar $(ARGS)

# For the current user, no root needed: the program (an optimised build of its own, stripped when
# installed), its desktop entry, the login unit and the autostart entry.
install: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target zelmar
	@packaging/user-install install build/release/src/zelmar

uninstall:
	@packaging/user-install uninstall

# The lock's password check runs under its own PAM service, which only root may add.
install-pam:
	@sudo install -D -m 0644 packaging/pam/zelmar /etc/pam.d/zelmar

# A commitment's protections need a root helper, its polkit actions and a root-owned copy of the program
# `make install` put in place (PROTECTED_PROGRAM names another one to copy); only root may add them. Run as
# root, no sudo is needed (nor always there).
PROTECTED_PROGRAM ?= $(or $(XDG_BIN_HOME),$(HOME)/.local/bin)/zelmar
AS_ROOT = $(if $(filter 0,$(shell id -u)),,sudo)
install-protection: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target zelmar-protection
	@$(AS_ROOT) packaging/install-protection build/release/src/zelmar-protection "$(PROTECTED_PROGRAM)"

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench --target zelmar_bench zelmar_x11_bench zelmar zelmar_bare_window \
		zelmar_close_windows zelmar_set_up_store zelmar_paint_time zelmar_typing_bench zelmar_slow_fsync \
		zelmar_stats_page_bench zelmar_wayland_typing_bench
	@bench/run-benchmarks $(BENCH_DIR)

clean:
	@rm -rf build
