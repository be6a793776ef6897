package android.app;

/** The desktop JVM has no Android framework: the bridge only needs the type. */
public class Activity {}
