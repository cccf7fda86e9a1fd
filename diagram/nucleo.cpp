// The core library is headless: it must never be compiled against Qt Widgets.
#ifdef QT_WIDGETS_LIB
#error "qxcore must not use Qt Widgets"
#endif
