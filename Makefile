# Skyrail: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
# Debian keeps the JavaScript optimizer's parser (node-acorn) among its node modules.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: play test build install asan-test clang-test fuzz bench format lint clean web web-serve web-test

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Installs the game under PREFIX (the binary in bin/, its content in share/skyrail/, a menu entry and an
# icon); DESTDIR=... stages it for a package.
install:
	$(MAKE) --no-print-directory build CMAKE_FLAGS="-DSKYRAIL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)"
	cmake --install $(BUILD) --prefix $(PREFIX)

play:
	tools/setup.sh play
	$(MAKE) --no-print-directory build CMAKE_FLAGS="-DSKYRAIL_BENCH=OFF $(CMAKE_FLAGS)"
	tools/play.sh $(BUILD)/app/skyrail $(ARGS)

test:
	tools/setup.sh test
	$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The longest scripted window run (a level played to its end with the mouse held, then one click) runs in the
# g++ build only: its fault lives in the input's event pump, which the mouse-feed test covers under the sanitizers.
ASAN_SKIP ?= ^desktop_click_after_held_fire$$
asan-test:
	tools/setup.sh test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSKYRAIL_SANITIZE=ON -DSKYRAIL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E '$(ASAN_SKIP)'

# The same tests built by clang under the project's warnings; the scripted runs in a real window (the same
# game under a virtual display, slow on a software renderer) run in the g++ and sanitizer builds.
WINDOWED_RUNS ?= ^(flow_|menu_e2e|desktop_|e2e_bot_windowed|e2e_demo_screenshot|campaign_windowed)
clang-test:
	tools/setup.sh test
	@command -v clang++ >/dev/null || { echo "clang++ is missing: apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS) -E '$(WINDOWED_RUNS)'

# Fuzzes the wave-data loader, the store's load and the font reader for FUZZ_SECONDS each (libFuzzer, clang,
# with ASan and UBSan), from the level files, the store seeds and the system's fonts; what the fuzzer finds
# lands in $(FUZZ_BUILD)/.
FONT_SEEDS ?= /usr/share/fonts/truetype/dejavu
fuzz:
	@command -v clang++ >/dev/null || { echo "clang++ is missing: apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYRAIL_FUZZ=ON \
	  -DSKYRAIL_BENCH=OFF -DSKYRAIL_WINDOW=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_wave_data fuzz_store_load fuzz_font
	mkdir -p $(FUZZ_BUILD)/corpus/wave_data $(FUZZ_BUILD)/corpus/store_load $(FUZZ_BUILD)/corpus/font
	$(FUZZ_BUILD)/tests/fuzz/fuzz_wave_data -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -dict=tests/fuzz/wave_data.dict -artifact_prefix=$(FUZZ_BUILD)/wave_data- \
	  $(FUZZ_BUILD)/corpus/wave_data content/waves/City_00 content/waves/City_01 tests/fuzz/wave_corpus
	$(FUZZ_BUILD)/tests/fuzz/fuzz_store_load -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_BUILD)/store_load- $(FUZZ_BUILD)/corpus/store_load tests/fuzz/store_corpus
	$(FUZZ_BUILD)/tests/fuzz/fuzz_font -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -rss_limit_mb=4096 \
	  -artifact_prefix=$(FUZZ_BUILD)/font- $(FUZZ_BUILD)/corpus/font $(FONT_SEEDS)

bench:
	tools/setup.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target skyrail_bench
	$(BUILD)/bench/skyrail_bench $(ARGS)

# The browser build: index.html, skyrail.js, skyrail.wasm and skyrail.data in $(WEB_BUILD)/, a folder that
# any static web server can serve as it is.
web:
	tools/setup.sh web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DSKYRAIL_BENCH=OFF $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves it on 127.0.0.1:$(WEB_PORT) and prints the address.
web-serve: web
	node web/serve.js $(WEB_BUILD) $(WEB_PORT)

# The page in Debian's Chromium, headless with its software WebGL, driven by playwright-core.
web-test: web
	SKYRAIL_WEB_BUILD=$(abspath $(WEB_BUILD)) node --test --test-concurrency=1 tests/web/

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

lint: build
	git ls-files 'engine/*.cpp' 'game/*.cpp' 'content/*.cpp' 'app/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet --extra-arg=-Wno-unknown-warning-option

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
