MODULE MAIN
  PROC main()
    SetTMSignal doColour1, 1, 0.5;
    SetTMSignal doColour1, 0, 1.25;
  ENDPROC
ENDMODULE
