# Thin wrapper over CMake. `make run` and `make test` set up the machine first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
ARGS ?=

# Tests that open a window need a display; without one they run under Xvfb.
XVFB := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x720x24")
# Large enough for the frame benchmark's 1920x1080 window.
XVFB_BENCH := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24")

.PHONY: all setup configure build run test bench install uninstall clean

# What scripts/bootstrap installs: playing needs less than testing.
SETUP_SET ?= test
run: SETUP_SET = play

all: build

setup:
	@scripts/bootstrap $(SETUP_SET)

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/carpark $(ARGS)

test: build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j $(JOBS) $(ARGS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $(XVFB_BENCH) $$b; done

# PREFIX=~/.local for a user's own install; stripped, as a package ships it.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

uninstall:
	cmake --build $(BUILD_DIR) --target uninstall

clean:
	rm -rf $(BUILD_DIR)
