# The layers of src/, bottom first: the one place their order is written.
# A layer may use only the layers listed before it: its library links only
# their libraries, and its files include only their headers and its own.
# zub_layer() refuses a use of a later layer when CMake runs, and
# scripts/check-layers fails the tests on any include the uses do not allow.
# docs/layers.md draws the stack.
set(ZUB_LAYERS
  core            # the ground: shared types, the procedure table, key trie and bindings, key reader, paths, settings
  store           # the file store: blocks, the change tree, saving, devices
  disks/list      # the disks and partitions: sysfs, the mount table, libblkid
  datatypes       # ScreenPart, the registries, the datatypes and their filter chains, datatype files
  filters         # the filters, BitContain, the registration of every kind
  search/engines  # the search engines and the search state
  overview        # the overview strip's byte classes, the regions sampled, the thread that works them out
  marks/list      # the mark list and the marks file
  macros/streams  # key streams, the macro file, the recorder
  menus/table     # the menu table: menus, items, show identifiers, the default bar, the bar's status text
  ui              # the screen interface, dialog widgets and dialogs
  help            # the help texts of the procedures and the help viewer
  config          # the command line, the configuration file, the colour table
  editor          # FileEditor and its parts, the editor list, the message line, the key loop
  menus           # the menu bar drawn, the opened menu's key loop, the menu procedures
  search          # the search and replace dialogs and procedures
  marks           # the mark procedures
  macros          # the keystroke macro procedures
  plugins         # the built-in plugin procedures, the clipboard, the external editor
  disks           # the disk list and file information procedures
  terminal        # curses: the screen of the real terminal
  app             # start-up, the main loop, signals, quitting, the table of procedures
)

# The layers each layer uses directly; a layer may use what they use too.
set(ZUB_USES_core           "")
set(ZUB_USES_store          core)
set(ZUB_USES_disks/list     store)
set(ZUB_USES_datatypes      core)
set(ZUB_USES_filters        datatypes)
set(ZUB_USES_search/engines store datatypes)
set(ZUB_USES_overview       store)
set(ZUB_USES_marks/list     core)
set(ZUB_USES_macros/streams core)
set(ZUB_USES_menus/table    core)
set(ZUB_USES_ui             core)
set(ZUB_USES_help           ui)
set(ZUB_USES_config         ui menus/table)
set(ZUB_USES_editor         filters search/engines marks/list config help disks/list overview)
set(ZUB_USES_menus          editor)
set(ZUB_USES_search         editor)
set(ZUB_USES_marks          editor)
set(ZUB_USES_macros         editor macros/streams menus)
set(ZUB_USES_plugins        search menus)
set(ZUB_USES_disks          editor)
set(ZUB_USES_terminal       config)
set(ZUB_USES_app            search marks macros plugins disks terminal)
