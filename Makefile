# The two commands a player or a developer needs: make play, make test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
WEB_BUILD  ?= build-web
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := stored_hero stored_item stored_fight content_file automation_line page_record
PACKAGE_DIR ?= build-package
PORT       ?= 8080
HOST       ?= 127.0.0.1
JOBS       ?= $(shell nproc)
ARGS       ?=
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: play test deps deps-game deps-web deps-speed build build-asan bench format clean assets \
        install package web serve web-test web-speed build-fuzz fuzz fuzz-smoke

# What the tests and the web build need besides the game.
deps:
	@bash tools/install-deps.sh

# What the game alone needs to build and play.
deps-game:
	@bash tools/install-deps.sh game

# What the game and its web page need to build and be served.
deps-web:
	@bash tools/install-deps.sh web

# What the web page's measurement needs besides: Chromium and Lighthouse.
deps-speed:
	@bash tools/install-deps.sh speed

$(BUILD)/build.ninja: | deps-game
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BENCH_BUILD)/build.ninja: | deps-game
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DASHEN_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Only the game: the tests and benchmarks wait for make test.
play: deps-game $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target ashen
	./$(BUILD)/ashen $(ARGS)

test: build build-asan
	@echo "== tests: normal build =="
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@echo "== tests: address + undefined sanitizers =="
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke
	@$(MAKE) --no-print-directory web-test

# The browser build. Its own folder keeps the compiled objects between runs; Emscripten's
# JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH := /usr/share/nodejs

$(WEB_BUILD)/build.ninja: | deps-web
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DASHEN_ASSET_INDEX_TOOL=$(abspath $(BUILD))/ashen_asset_index

# The desktop build's tool measures the sounds for the page's asset index.
web: deps-web $(BUILD)/build.ninja $(WEB_BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target ashen_asset_index
	cmake --build $(WEB_BUILD) -j $(JOBS)

# HOST=0.0.0.0 serves the local network too, and prints the addresses a phone can open.
serve: web
	node frontends/web/tools/serve.mjs $(WEB_BUILD)/site $(PORT) --host $(HOST)

# Browser tests: Playwright's driver on the system's Chromium, with a phone's screen.
# A save moves between the page and the terminal game, so the tests have both.
web-test: deps web
	@echo "== tests: web page in Chromium =="
	cmake --build $(BUILD) -j $(JOBS) --target ashen
	node frontends/web/tools/size.mjs $(WEB_BUILD)/site
	cd tests/web && ASHEN_SITE=$(abspath $(WEB_BUILD))/site ASHEN_BINARY=$(abspath $(BUILD))/ashen \
	  node --test --test-concurrency=1

# Lighthouse's figures, the module's size and the idle page's work, against their goals (a
# measurement, not a test: make test does not run it).
web-speed: deps-speed web
	node frontends/web/tools/speed.mjs $(WEB_BUILD)/site

# Remakes every sound, music track and picture from tools/assetgen and content/. With
# CONTENT=DIR, makes into DIR/assets what that content folder names and the game's assets/
# lack (a mod's new items), leaving the game's own untouched.
CONTENT ?=
assets: deps-game $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target ashen_assetgen
ifeq ($(CONTENT),)
	rm -rf assets/GameSounds assets/Image
	./$(BUILD)/ashen_assetgen --content content --out assets
else
	./$(BUILD)/ashen_assetgen --content "$(CONTENT)" --out "$(CONTENT)/assets" --beside assets
endif

# The binary into $(DESTDIR)$(PREFIX)/bin, content and assets into .../share/ashen, the
# manual page into .../share/man/man6.
install: deps-game $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target ashen
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The .deb, the page as a zip and the source tarball, into $(PACKAGE_DIR)/ (packaging/).
package: deps web
	cmake --build $(BUILD) -j $(JOBS) --target ashen
	bash packaging/package.sh $(BUILD) $(WEB_BUILD)/site $(PACKAGE_DIR)

# Figures come from an optimised build of their own.
bench: deps-game $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target ashen_bench
	./$(BENCH_BUILD)/ashen_bench $(ARGS)

# The fuzz targets (fuzz/): Debian's clang with libFuzzer, ASan and UBSan, in a folder of
# their own. Each run's finds go to $(FUZZ_BUILD)/corpus/<target>; the seeds in
# fuzz/corpus/<target> are only read.
$(FUZZ_BUILD)/build.ninja: | deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASHEN_FUZZ=ON

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each target for FUZZ_SECONDS (600 by default): make fuzz FUZZ_SECONDS=3600.
fuzz: build-fuzz
	@for target in $(FUZZ_TARGETS); do \
	  echo "== fuzz: $$target for $(FUZZ_SECONDS) s =="; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$target; \
	  ./$(FUZZ_BUILD)/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/$$target- \
	    $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

# In make test: every target over its seeds, then two seconds of fuzzing, so all keep
# building and the seeds keep passing.
fuzz-smoke: build-fuzz
	@echo "== tests: fuzz targets over their corpora =="
	@for target in $(FUZZ_TARGETS); do \
	  rm -rf $(FUZZ_BUILD)/smoke/$$target && mkdir -p $(FUZZ_BUILD)/smoke/$$target; \
	  ./$(FUZZ_BUILD)/$${target}_fuzz -max_total_time=2 -print_final_stats=0 \
	    -artifact_prefix=$(FUZZ_BUILD)/smoke/$$target- \
	    $(FUZZ_BUILD)/smoke/$$target fuzz/corpus/$$target 2>$(FUZZ_BUILD)/smoke/$$target.log \
	    || { cat $(FUZZ_BUILD)/smoke/$$target.log; exit 1; }; \
	  echo "$$target: $$(grep -o 'cov: [0-9]*' $(FUZZ_BUILD)/smoke/$$target.log | tail -1)"; \
	done

format:
	find src frontends tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(WEB_BUILD) $(PACKAGE_DIR) $(FUZZ_BUILD)
