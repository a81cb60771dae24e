# Stuntline: `make run` to play, `make test` to run every test.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=
# make install: under PREFIX, staged under DESTDIR when set (cmake/InstallLayout.cmake).
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: deps configure build run test test-sanitize bench clean fuzz install uninstall package web web-browser test-web bench-web

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/stuntline $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The suite in Debug (asserts on) with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build dir of its own, then a few whole rides with the autopilot. Leaks the
# sanitizer reports inside system libraries are listed in cmake/lsan.supp.
SANITIZE_DIR ?= build-sanitize
SANITIZE_LEVELS ?= 0 7 13 19
# Closing a window unloads the software GL driver, and with it the pointers that
# keep its allocations reachable, which then read as leaks without a name to
# suppress them by. Preloaded, it stays until the process ends.
SANITIZE_GL_DRIVER ?= $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:verify_asan_link_order=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan.supp:print_suppressions=0 \
	LD_PRELOAD=$(SANITIZE_GL_DRIVER)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DSTUNTLINE_SANITIZE=ON \
		-DSTUNTLINE_BENCH=OFF -DSTUNTLINE_FUZZ=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)
	@rm -rf $(SANITIZE_DIR)/autopilot-data
	@for level in $(SANITIZE_LEVELS); do \
		out=$$($(SANITIZE_ENV) ./$(SANITIZE_DIR)/stuntline --headless --level $$level --autopilot \
			--data-dir $(SANITIZE_DIR)/autopilot-data/$$level) || { echo "autopilot level $$level failed: $$out"; exit 1; }; \
		line=$$(printf '%s\n' "$$out" | grep "^result: level=$$level ") || \
			{ echo "autopilot level $$level printed no result line: $$out"; exit 1; }; \
		echo "sanitized autopilot $$line"; \
	done

# The game under $(DESTDIR)$(PREFIX): games/stuntline, share/games/stuntline/
# and the desktop files; build/install_manifest.txt lists what was copied.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package of the same build, build/stuntline_VERSION_ARCH.deb
# (cmake/Package.cmake): install it with apt-get install ./build/stuntline_*.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Removes what the last make install from this build copied (the manifest
# lists it without DESTDIR: give the same DESTDIR), and the folders of the game
# it leaves empty.
uninstall:
	@manifest=$(BUILD_DIR)/install_manifest.txt; \
	test -f $$manifest || { echo "uninstall: no $$manifest: nothing was installed from $(BUILD_DIR)" >&2; exit 1; }; \
	sed 's|^|$(DESTDIR)|' $$manifest | xargs -r -d '\n' rm -fv; \
	sed -n 's|^\(.*/stuntline\)/.*|$(DESTDIR)\1|p' $$manifest | sort -u | \
		while read -r dir; do [ -d "$$dir" ] && find "$$dir" -depth -type d -empty -delete; done; true

bench: build
	@./scripts/run-benchmarks.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(WEB_DIR)

# libFuzzer targets (clang, sanitizers) in their own build dir, building only
# the libraries they link, each run for FUZZ_SECONDS; crashes land in
# $(FUZZ_DIR)/crashes. CI runs it with FUZZ_SECONDS=5.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@./scripts/install-deps.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTUNTLINE_FUZZ=ON \
		-DSTUNTLINE_TESTS=OFF -DSTUNTLINE_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@./scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The browser build in $(WEB_DIR): index.html, index.js, index.wasm and
# index.data, made by Debian's emscripten. scripts/web-deps.sh builds its
# libraries once into WEB_CACHE, outside the clone (a few minutes the first
# time, nothing after). Debian's emscripten runs its JavaScript tools with
# the system's node, which finds Debian's JavaScript modules only in NODE_PATH.
WEB_DIR ?= build-web
WEB_CACHE ?= $(or $(STUNTLINE_WEB_CACHE),$(or $(XDG_CACHE_HOME),$(HOME)/.cache)/stuntline-web)
# Compiles go through ccache, kept beside the libraries (CCACHE_BASEDIR makes
# its entries hold for every clone), so a build-web made from empty, as on a
# fresh clone, compiles only the files that changed since a build before it.
WEB_ENV = NODE_PATH=/usr/share/nodejs EM_COMPILER_WRAPPER=ccache CCACHE_DIR=$(WEB_CACHE)/ccache \
	CCACHE_BASEDIR=$(CURDIR) CCACHE_MAXSIZE=2G
web:
	@STUNTLINE_WEB_CACHE=$(WEB_CACHE) JOBS=$(JOBS) ./scripts/web-deps.sh
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release -DSTUNTLINE_TESTS=OFF \
		-DSTUNTLINE_BENCH=OFF -DSTUNTLINE_WEB_DEPS_FILE=$(WEB_CACHE)/web-deps.cmake $(CMAKE_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS) --target stuntline

# The browser build in the system's Chromium, headless on SwiftShader's WebGL 2
# (tests/web/run.mjs, its pages in tests/web/cases.mjs), beside the desktop
# build: the pictures a page writes are matched against the desktop's of the
# same frame, so the desktop game is built too (nothing to do after make
# test). Screenshots and the log's pictures land in $(WEB_DIR)/test-web.
# playwright-core comes from the npm registry into $(WEB_DIR)/web-test, once;
# it drives the installed chromium. TEST_WEB_JOBS pages run at once (2).
WEB_TEST_NPM ?= playwright-core@1.66.1
web-browser: web configure
	@./scripts/install-deps.sh --browser
	@command -v npm >/dev/null || { echo "test-web: needs node and npm (Node.js 18 or newer)" >&2; exit 1; }
	@test -d $(WEB_DIR)/web-test/node_modules/playwright-core || \
		npm install --no-save --no-audit --no-fund --prefix $(WEB_DIR)/web-test $(WEB_TEST_NPM) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target stuntline

test-web: web-browser
	@rm -rf $(WEB_DIR)/test-web && mkdir -p $(WEB_DIR)/test-web
	node tests/web/run.mjs $(WEB_DIR) $(WEB_DIR)/test-web $(BUILD_DIR)/stuntline

# Figures of the browser build beside the desktop's (scripts/web-bench.mjs):
# page load to the menu, the ride's frame times at 1280x720 on SwiftShader and
# on llvmpipe, the gzipped download, the tab's memory. Not run by CI.
bench-web: web-browser
	node scripts/web-bench.mjs $(WEB_DIR) $(BUILD_DIR)/stuntline
