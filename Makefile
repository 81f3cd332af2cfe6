# The two commands a player or a developer needs: make play, make test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
WEB_BUILD  ?= build-web
PORT       ?= 8080
JOBS       ?= $(shell nproc)
ARGS       ?=

.PHONY: play test deps build build-asan bench format clean web serve web-test

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DASHEN_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks wait for make test.
play: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target ashen
	./$(BUILD)/ashen $(ARGS)

test: build build-asan
	@echo "== tests: normal build =="
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@echo "== tests: address + undefined sanitizers =="
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test

# The browser build. Its own folder keeps the compiled objects between runs; Emscripten's
# JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH := /usr/share/nodejs

$(WEB_BUILD)/build.ninja: | deps
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel

web: deps $(WEB_BUILD)/build.ninja
	cmake --build $(WEB_BUILD) -j $(JOBS)

serve: web
	node frontends/web/tools/serve.mjs $(WEB_BUILD)/site $(PORT)

# Browser tests: Playwright's driver on the system's Chromium, with a phone's screen.
web-test: web
	@echo "== tests: web page in Chromium =="
	node frontends/web/tools/size.mjs $(WEB_BUILD)/site
	cd tests/web && ASHEN_SITE=$(abspath $(WEB_BUILD))/site node --test --test-concurrency=1

# Figures come from an optimised build of their own.
bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target ashen_bench
	./$(BENCH_BUILD)/ashen_bench $(ARGS)

format:
	find src frontends tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(WEB_BUILD)
