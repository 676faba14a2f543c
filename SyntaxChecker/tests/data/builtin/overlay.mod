MODULE Overlay
  VAR num y := 5;

  PROC extra()
    y := y + 1;
  ENDPROC
ENDMODULE
