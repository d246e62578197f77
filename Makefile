# Skyrail: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local

.PHONY: play test build install asan-test bench format lint clean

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

asan-test:
	tools/setup.sh test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSKYRAIL_SANITIZE=ON -DSKYRAIL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench:
	tools/setup.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target skyrail_bench
	$(BUILD)/bench/skyrail_bench $(ARGS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

lint: build
	git ls-files 'engine/*.cpp' 'game/*.cpp' 'content/*.cpp' 'app/*.cpp' | xargs clang-tidy -p $(BUILD) --quiet --extra-arg=-Wno-unknown-warning-option

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
