# The two commands a player or a developer needs: make play, make test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc)
ARGS       ?=

.PHONY: play test deps build build-asan bench format clean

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

# Figures come from an optimised build of their own.
bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target ashen_bench
	./$(BENCH_BUILD)/ashen_bench $(ARGS)

format:
	find src frontends tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
